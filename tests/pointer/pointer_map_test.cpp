// The pointer map where the scripts of this folder do not reach: what each
// scene makes of the places and buttons that stand for a key, and that
// everything else stands for none.
#include <gtest/gtest.h>

#include <string>

#include "core/boards.h"
#include "core/scene.h"
#include "core/state.h"
#include "platform/presentation.h"
#include "platform/session.h"
#include "pointer/pointer_map.h"
#include "screen/designer.h"
#include "shell/mainloop.h"

namespace vexlor {
namespace {

PointerEvent press(int x, int y, PointerButton button = PointerButton::Left) {
    return PointerEvent{PointerEvent::Press, x, y, button, 0};
}

PointerEvent wheel(int x, int y, int notches) {
    return PointerEvent{PointerEvent::Wheel, x, y, PointerButton::None, notches};
}

PointerEvent swipe(int way) { return PointerEvent{PointerEvent::Swipe, 0, 0, PointerButton::None, way}; }

// The keys one event gives in `scene`, with the work it asks to go on with
// (nothing here moves a piece, so the game need not run in between).
std::string keysFor(Scene scene, const PointerEvent& event) {
    SceneScope scope(scene);
    std::string out;
    PointerKeys keys;
    bool more = translatePointer(&event, &keys);
    for (int round = 0;; ++round) {
        for (int i = 0; i < keys.count; ++i) out += keys.bytes[i] == 0 ? std::string("0.") : std::string(1, static_cast<char>(keys.bytes[i]));
        if (!more || round > 100) break;
        keys = PointerKeys{};
        more = translatePointer(nullptr, &keys);
    }
    return out;
}

class PointerMap : public ::testing::Test {
protected:
    void SetUp() override {
        resetWholeGame();
        installPointerMap();
        applyBoard(*boardByName("6X10"));
        Holes(1);
    }
    void TearDown() override { setPointerTranslator(nullptr); }
};

TEST_F(PointerMap, EachSceneTakesItsOwnPlacesAndButtons) {
    const char esc[] = "\x1b";
    struct Case {
        Scene scene;
        PointerEvent event;
        std::string keys;
    } cases[] = {
        // Play, 6 x 10 board of 57-pixel squares from (34, 23), nothing placed.
        {Scene::Play, press(610, 445), "="},                    // the last rack picture
        {Scene::Play, press(70, 475), "2"},                     // a key label under its picture
        {Scene::Play, press(50, 445), ""},                      // between two pictures: no hexominoes to step
        {Scene::Play, press(60, 50), ""},                       // an empty square
        {Scene::Play, press(320, 420), ""},                     // the status line
        {Scene::Play, press(60, 50, PointerButton::Right), "D"},
        {Scene::Play, press(5, 385, PointerButton::Middle), "F"},  // anywhere in the board area
        {Scene::Play, press(70, 445, PointerButton::Right), ""},   // not over the rack
        {Scene::Play, wheel(300, 200, 3), "DDD"},
        {Scene::Play, wheel(300, 200, -2), "SS"},
        {Scene::Play, wheel(300, 445, 1), ""},                  // the rack steps only with hexominoes
        {Scene::Play, wheel(300, 407, 1), ""},                  // the message line
        // The board menu line: 79 characters centred from x 4.
        {Scene::BoardMenu, press(4 + 8 * 64 + 20, 407), "9"},   // "9=12X20"
        {Scene::BoardMenu, press(4 + 8 * 73, 405), esc},        // "ESC=same"
        {Scene::BoardMenu, press(10, 407), ""},                 // "Boards"
        {Scene::BoardMenu, press(4 + 8 * 13, 407), ""},         // the blank before "3=3x20"
        {Scene::BoardMenu, press(4 + 8 * 14 + 8, 420), ""},     // below the line
        {Scene::BoardMenu, press(4 + 8 * 14 + 8, 407, PointerButton::Right), ""},
        // Help and the solutions mode.
        {Scene::Help, press(1, 1), "0.Q"},                      // PAGE DOWN (0, 81)
        {Scene::Help, press(1, 1, PointerButton::Right), esc},
        {Scene::Help, press(1, 1, PointerButton::Middle), ""},
        {Scene::Help, wheel(1, 1, 1), ""},
        {Scene::Solutions, press(300, 300, PointerButton::Right), esc},
        {Scene::Solutions, wheel(300, 300, 2), "0.Q0.Q"},       // PAGE DOWN: back
        {Scene::Solutions, wheel(300, 300, -1), "0.I"},         // PAGE UP (0, 73): on
        {Scene::Solutions, press(50, 50), ""},                  // no file read: no solution there
        // A swipe to the left pages on, to the right back; elsewhere it is nothing.
        {Scene::Help, swipe(1), "0.Q"},
        {Scene::Help, swipe(-1), "0.I"},
        {Scene::Solutions, swipe(1), "0.I"},
        {Scene::Solutions, swipe(-1), "0.Q"},
        {Scene::Play, swipe(1), ""},
        {Scene::AnyKey, swipe(-1), ""},
        // The second name's hint "(TAB: computers)" on the title line, x 490 to 617.
        {Scene::ComputerChoice, press(490, 390), "\t"},
        {Scene::ComputerChoice, press(617, 399), "\t"},
        {Scene::ComputerChoice, press(489, 395), ""},
        {Scene::ComputerChoice, press(618, 395), ""},
        {Scene::ComputerChoice, press(550, 400), ""},
        {Scene::ComputerChoice, press(550, 395, PointerButton::Right), ""},
        {Scene::Play, press(550, 395), ""},                     // the hint is the sign-in's only
        // The designer on a plain board has no holes to take.
        {Scene::Designer, press(60, 50), ""},
        // The intro and the fade: any button anywhere is a key; the wheel is none.
        {Scene::AnyKey, press(1, 1), " "},
        {Scene::AnyKey, press(600, 470, PointerButton::Middle), " "},
        {Scene::AnyKey, wheel(300, 200, 1), ""},
        // Outside the scenes nothing stands for a key.
        {Scene::None, press(70, 445), ""},
        {Scene::None, press(300, 200, PointerButton::Right), ""},
        {Scene::None, wheel(300, 200, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keysFor(c.scene, c.event), c.keys)
            << "scene " << static_cast<int>(c.scene) << " at " << c.event.x << "," << c.event.y;
}

TEST_F(PointerMap, SolutionPicturesTakeTheirNumberWithinTheFile) {
    // 6 x 10: pictures of 110 x 66 pixels, 131 across and 79 down, six to a column.
    solMax = 40;
    solNum = 30;
    EXPECT_EQ(keysFor(Scene::Solutions, press(131 + 5, 79 * 2 + 5)), "G38\r");   // column 1, row 2
    EXPECT_EQ(keysFor(Scene::Solutions, press(131 + 5, 79 * 4 + 5)), "");        // 40: past the last
    EXPECT_EQ(keysFor(Scene::Solutions, press(120, 5)), "");                      // the gap between columns
    solMax = 20000;
    solNum = 9999;
    EXPECT_EQ(keysFor(Scene::Solutions, press(5, 5)), "G9999\r");
    EXPECT_EQ(keysFor(Scene::Solutions, press(5, 84)), "");   // five digits: more than the entry takes
}

TEST_F(PointerMap, ADoubleClickTurnsOverOnlyInTheSceneOfItsFirstPress) {
    PointerEvent second = press(300, 200);
    second.kind = PointerEvent::DoubleClick;
    keysFor(Scene::Play, press(300, 200));
    EXPECT_EQ(keysFor(Scene::Play, second), "F");
    keysFor(Scene::Solutions, press(600, 20));   // a press that took a solution and left the mode
    EXPECT_EQ(keysFor(Scene::Play, second), "");
    keysFor(Scene::Help, press(1, 1));
    EXPECT_EQ(keysFor(Scene::Help, second), "0.Q");   // in help it is one more click
    keysFor(Scene::AnyKey, press(300, 200));          // the click that ended the intro
    EXPECT_EQ(keysFor(Scene::Play, second), "");
}

// A tap where the display shows rack piece 3 (the picture at x 110 to 150,
// y 437 to 469, and its label below) is key 3 in every layout: the
// presentation maps it back to the screen pixel the map knows.
TEST_F(PointerMap, RackPieceThreeWhereEachLayoutShowsIt) {
    using namespace platform;
    struct Layout {
        double width, height;
        bool touch;
    } const kLayouts[] = {{390, 844, true}, {844, 390, true}, {1280, 800, false}, {320, 480, true}};
    for (const Layout& l : kLayouts) {
        const Presentation shown = presentationFor(l.width, l.height, l.touch);
        for (const int screenX : {112, 130, 148})
            for (const int screenY : {440, 475}) {
                double x, y;
                ASSERT_TRUE(screenToDisplay(shown, screenX + 0.5, screenY + 0.5, &x, &y));
                const int part = partAt(shown, x, y);
                ASSERT_GE(part, 0);
                PointerEvent tap = press(0, 0);
                displayToScreen(shown, part, x, y, &tap.x, &tap.y);
                EXPECT_EQ(keysFor(Scene::Play, tap), "3") << l.width << "x" << l.height << " at " << x << "," << y;
            }
    }
}

} // namespace
} // namespace vexlor
