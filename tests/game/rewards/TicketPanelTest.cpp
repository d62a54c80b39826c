// The ticket panel's count of the levels to the next ticket, and its text.
#include <string>

#include "game/profile/MPrefs.h"
#include "game/rewards/TicketPanel.h"
#include "tests/game/support/TestWorld.h"

using namespace emblemix;

namespace {

struct Ticket : emblemix::testing::TestWorld {
    Ticket() : TestWorld("ticket") {}
};

TEST_F(Ticket, CountsTheLevelsToTheNextTicketInItsText) {
    // Tickets come every 15 levels, and for levels from 1 up the count is 15 - (level - 1) % 15.
    // Level 17 gives 15 - 1 = 14 and level 30 gives 15 - 14 = 1. Level 0 must give 1, whereas the
    // same formula in C++ would give 16.
    struct Case {
        int level;
        int left;
    } cases[] = {{1, 15}, {2, 14}, {15, 1}, {16, 15}, {17, 14}, {30, 1}, {31, 15}, {46, 15}, {0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TicketPanel::LevelsToTicket(c.level), c.left) << "level " << c.level;
        EXPECT_EQ(TicketPanel::TicketText(c.level),
                  c.left == 1 ? "You have no ticket yet. Solve 1 more level to get one."
                              : "You have no ticket yet. Solve " + std::to_string(c.left) + " more levels to get one.")
            << "level " << c.level;
    }
}

TEST_F(Ticket, ItsTextIsInThePlayersLanguage) {
    // The language is set before the text is asked for; level 17 again leaves 14.
    MPrefs::SetLanguage("Spanish");
    EXPECT_EQ(TicketPanel::TicketText(17), "¡No tienes boleto! Completa 14 niveles más para conseguir un boleto.");
}

}  // namespace
