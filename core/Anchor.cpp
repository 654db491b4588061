// Defines one global integer with external linkage, starting at zero.
int torvane_game_anchor = 0;
