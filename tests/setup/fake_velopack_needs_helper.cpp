// Linked into one build of the fake installer library: an import of the
// helper library that the loader must resolve before the library loads.
extern "C" __declspec(dllimport) int fakevpk_helper_answer();

namespace {
const int kAnswer = fakevpk_helper_answer();
}  // namespace

extern "C" __declspec(dllexport) int fakevpk_helper_seen() { return kAnswer; }
