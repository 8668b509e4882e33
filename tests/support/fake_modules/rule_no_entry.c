/* A library that is no rule module: it lacks the entry point. */
int Convert(void) { return 1; }
