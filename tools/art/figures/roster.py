"""Which opponent each battle folder shows."""
import cast
import cast_sea

ROSTER = {
    "01.Enemy1": cast.CHARLOTTE,
    "02.Enemy2": cast_sea.LUCY,
    "03.Enemy3": cast_sea.MARSHA,
    "04.Enemy4": cast_sea.MIA,
    "05.Enemy5": cast_sea.SOPHIA,
    "06.Enemy6": cast_sea.JULIA,
    "09.Enemy9": cast_sea.MIA2,
}
import cast_foes

ROSTER.update({
    "07.Enemy7": cast_foes.BLOOD,
    "08.Enemy8": cast_foes.MAYA,
    "10.Enemy10": cast_foes.KAREN,
    "11.Enemy11": cast_foes.LISA,
})
ROSTER = dict(sorted(ROSTER.items()))
