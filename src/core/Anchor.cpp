// Returns 0; it takes no input and touches no state.
int chimera_game_anchor() { return 0; }
