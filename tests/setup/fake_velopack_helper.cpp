// A library of its own that the dependent fake installer library imports:
// where the loader finds it tells which folders it searched.
extern "C" __declspec(dllexport) int fakevpk_helper_answer() { return 42; }
