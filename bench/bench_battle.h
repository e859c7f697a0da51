// The battle's part of the bench report (bench_battle.cpp).
#pragma once

// Prints the battle's figures; non-zero when the game could not be set up.
int BenchBattles();
