/*
 * Turns stored date text into a DateTime by trying fixed formats in order and taking the first
 * that parses. Text with no match falls from the long list to the short one, then to MinValue, so
 * callers get a value rather than an error.
 */
#include "game/profile/DateTimeConvert.h"

#include <array>

namespace emblemix {
namespace {

// The order decides ambiguous dates: 03/04/2024 reads as March 4 because the month-first slash
// format comes first, while 03-04-2024 and 03.04.2024 read as 3 April. Reordering changes what
// stored text means.
constexpr std::array<std::string_view, 10> kLongFormats{
    "MM/dd/yyyy HH:mm:ss", "yyyy/M/dd HH:mm:ss",  "yyyy/MM/dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss",
    "yyyy-MM-dd HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "MM-dd-yyyy HH:mm:ss", "yyyy.MM.dd HH:mm:ss",
    "dd.MM.yyyy HH:mm:ss", "MM.dd.yyyy HH:mm:ss"};
constexpr std::array<std::string_view, 9> kShortFormats{"MM/dd/yyyy", "yyyy/MM/dd", "dd/MM/yyyy",
                                                        "yyyy-MM-dd", "dd-MM-yyyy", "MM-dd-yyyy",
                                                        "yyyy.MM.dd", "dd.MM.yyyy", "MM.dd.yyyy"};

}  // namespace

engine::DateTime DateTimeConvert::MinValue() {
    return engine::DateTime(1, 1, 1);
}

engine::DateTime DateTimeConvert::ConvertToDateTime(std::string_view text) {
    for (auto format : kLongFormats)
        if (auto t = engine::DateTime::ParseExact(text, format)) return *t;
    return ConvertToShortDateTime(text);
}

engine::DateTime DateTimeConvert::ConvertToShortDateTime(std::string_view text) {
    for (auto format : kShortFormats)
        if (auto t = engine::DateTime::ParseExact(text, format)) return *t;
    return MinValue();
}

// Only the whole hour of `last` counts, so its minutes delay the change: from 10:30 it takes 14
// hours, until 00:30. A `now` earlier than `last` gives false.
bool DateTimeConvert::IsNewGameDay(const engine::DateTime& last, const engine::DateTime& now) {
    return now.HoursSince(last) + last.Hour() >= 24;
}

}  // namespace emblemix
