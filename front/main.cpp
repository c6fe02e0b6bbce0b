// Placeholder entry point; replaced by the command loop.
int main() { return 0; }
