// Defines one externally linked function that returns 0 and touches no state.
int chimera_nrbf_anchor() { return 0; }
