// Logging into the game's console.
#include <cstdarg>
#include <cstdio>

#include "plugin_state.h"

namespace haulwyn {
namespace {

// Room for 999 characters and the terminator; longer messages are cut.
constexpr std::size_t kLogBufferSize = 1000;

// Null until setGameLog stores the game's function; a message sent before that is dropped.
scs_log_t gameLog = nullptr;

// Takes a va_list so that both variadic functions can share it. It uses the list up, so each
// caller starts and ends its own.
void logFormatted(scs_log_type_t type, const char* format, std::va_list args) {
    if (gameLog == nullptr || format == nullptr) return;
    char buffer[kLogBufferSize];
    buffer[0] = '\0';
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // Some C runtimes leave a cut result unterminated.
    buffer[sizeof buffer - 1] = '\0';
    gameLog(type, buffer);
}

}  // namespace

void setGameLog(scs_log_t log) { gameLog = log; }

void logToGame(scs_log_type_t type, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    logFormatted(type, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    logFormatted(SCS_LOG_TYPE_warning, format, args);
    va_end(args);
}

}  // namespace haulwyn
