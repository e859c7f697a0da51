"""The shared palette of the art style guide: (base, shade) pairs."""
RED = ('#d8364a', '#a8243a')
GOLD = ('#f2c14e', '#c9953a')
ROYAL_WHITE = ('#fbf6ee', '#dcd2c4')
STEEL = ('#b9c3cf', '#8793a3')
SEA = ('#2f7fc1', '#1f5a91')
NIGHT = ('#1d2240', '#12162c')
