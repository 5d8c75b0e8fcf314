// Provides one free function that takes nothing and returns 0.
int chimera_engine_anchor() { return 0; }
