#pragma once
// The daily challenge's records: the best stars of each day's quiz, kept under
// "DailyChallenge_{year}_{month}_{day}", and the selected day the quiz is played for. The quiz
// writes them, the calendar reads them.
#include <string>
#include <string_view>

namespace emblemix {

class DailyChallenge {
public:
    // Today's day of the month, and the selected day (0: none yet) of the current month.
    static int nowday;
    static int day;
    static int month;
    static int year;

    static std::string HistoryKey(int year, int month, int day);
    // The stored stars, or -1 when that day has no record.
    static int GetHistoryWithDate(int year, int month, int day);
    // The same for the selected day of the current month.
    static int GetHistoryToday();
    // Stores `point` when it is 0 to 3; any other value is refused with an error log. Answers
    // whether it was stored.
    static bool SetHistoryWithDate(int point, int year, int month, int day);
    static bool SetHistoryToday(int point);

    // Sets year, month and today from the clock; a selected day that is none or later than
    // today falls back to today.
    static void ReadToday();

    // The quiz's events; `id` is the question id as its decimal text.
    static void Report_QuestionDone(std::string_view id);
    static void Report_QuestionTimeUp(std::string_view id);
    static void Report_QuestionQuit(std::string_view id);
    static void Report_StarCount(int count);
};

}  // namespace emblemix
