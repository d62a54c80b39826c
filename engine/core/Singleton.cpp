/*
 * Logs an error naming what is missing and the calling function, file name without directories,
 * and line.
 */
#include "engine/core/Singleton.h"

#include <filesystem>

namespace engine::detail {

void LogMissing(std::string_view what, const std::source_location& at) {
    Log::Errorf(what, " is missing in ", at.function_name(), " (",
                std::filesystem::path(at.file_name()).filename().string(), ":", at.line(), ")");
}

}  // namespace engine::detail
