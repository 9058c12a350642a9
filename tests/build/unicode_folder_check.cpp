// Run by the Wine runner with every locale variable removed: creates a
// folder and a file whose names are not ASCII, writes the file, reads it
// back and finds the names again in a listing. Exit code 0 on success.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

int fail(const char* what, const std::error_code& error = {}) {
    std::fprintf(stderr, "unicode_folder_check: %s%s%s\n", what, error ? ": " : "", error ? error.message().c_str() : "");
    return 1;
}

int wmain() {
    wchar_t temp[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH + 1, temp)) return fail("no temp folder");
    const fs::path base = fs::path(temp) / (L"haulwyn-unicode-" + std::to_wstring(GetCurrentProcessId()));
    const std::wstring driver = L"\u0158idi\u010d";  // Řidič
    const std::wstring city = L"\u6771\u4eac";       // 東京
    const fs::path folder = base / driver / city;
    const fs::path file = folder / L"z\u00e1pis.txt";
    const std::string text = "Plze\xc5\x88";

    std::error_code error;
    fs::remove_all(base, error);
    if (!fs::create_directories(folder, error)) return fail("cannot create the folder", error);
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) return fail("cannot write the file");
    }
    std::string back;
    {
        std::ifstream in(file, std::ios::binary);
        back.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool listed = false;
    for (const auto& entry : fs::directory_iterator(base / driver, error))
        listed |= entry.path().filename().wstring() == city;
    fs::remove_all(base, error);
    if (back != text) return fail("the file read back differs");
    if (!listed) return fail("the folder's name does not list back as written");
    std::printf("unicode_folder_check: ok\n");
    return 0;
}
