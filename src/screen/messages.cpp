// Message line, mode title, status line, solutions-mode bottom line and nicknames; owns lastMessage.
#include "screen/messages.h"

#include <cstdio>
#include <cstring>

#include "core/boards.h"
#include "core/state.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "screen/layout.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {

// The nicknames RIG draws from. Each begins with a blank, so Goof can append one directly after a
// message's text.
const char* const kNicknames[43] = {
    " Babe",  " Toots",  " Mona",   " Smiley", " Slick",  " Slim",    " Buddy",   " Champ",
    " Curly", " Sonny",  " Sport",  " Ace",    " Mac",    " Bub",     " Guy",     " Dude",
    " Chief", " Junior", " Luke",   " Butch",  " Fella",  " Boss",    " Pal",     " Max",
    " Miss",  " Dorbo",  " Vulq",   " Doc",    " Buster", " DaddyO",  " Brains",  " Mate",
    " Surely", " Sis",   " Coach",  " Cutie",  " Boris",  " Betty",   " Skipper", " Bro",
    " Ma'am", " Qopt",   " Whiz",
};

// The message line is 80 characters wide; the buffer holds that and the end.
constexpr int kMessageSize = 84;
// Goof cuts its message at this index of its 84-byte buffer, so at most 80 characters reach the
// screen.
constexpr int kLineChars = 80;

// A contestant's name, never read past its ten bytes.
const char* contestant(int index, char (&out)[10]) {
    // All ten bytes are copied and the last is then forced to the end mark, so a name filling its
    // field still ends. The result holds at most nine characters.
    std::memcpy(out, name[index], sizeof out);
    out[sizeof out - 1] = '\0';
    return out;
}

} // namespace

// Each call draws afresh, so two calls for one line may give different nicknames.
const char* RIG() { return kNicknames[rnd() % 43]; }

void noteMessageLine(const char* text) {
    // The "%s" copy cuts the text at lastMessage's size, and the trace receives the stored copy,
    // not the caller's text.
    std::snprintf(lastMessage, sizeof lastMessage, "%s", text);
    traceMessage(lastMessage);
}

void Goof(const char* text, int type) {
    clearStrip(0, kMessageLineTop, kScreenRight, kMessageLineBottom);
    setcolor(15);

    const char* addition = "";
    char who[10];
    // Types 1 to 3 all get a nickname and differ only in the ending.
    if (type >= 1 && type <= 3) {
        addition = RIG();
    } else if (type == 4) {
        const bool jostrel = inJostrel();
        // A pn of 1 picks contestant 1 and any other pn picks 0. In Jostrel the other index is
        // used instead.
        const int player = pn == 1 ? 1 : 0;
        addition = contestant(jostrel ? 1 - player : player, who);
    }
    const char* ending = type == 2 ? "!" : type == 3 ? "?" : "";

    char message[kMessageSize];
    // For example, a 75-character text plus " Skipper" and "!" makes 84 characters. snprintf keeps
    // 83 of them, and the next line cuts that to 80, losing the nickname's tail and the "!".
    std::snprintf(message, sizeof message, "%s%s%s", text, addition, ending);
    message[kLineChars] = '\0';   // an over-long text keeps its first line's worth

    const int length = static_cast<int>(std::strlen(message));
    // The text is centred at 8 pixels a character: 20 characters start at (640 - 160) / 2 = 240.
    outtextxy((kMessageLineWidth - 8 * length) / 2, 1, message);
    noteMessageLine(message);
}

void Messages() {
    // This clears the message line and records an empty last message.
    Goof("", 0);

    setcolor(14);
    clearStrip(kTitleLeft, kTitleLineTop, kTitleRight, kTitleLineBottom);
    const char* title = nullptr;
    int offset = 0;
    // The first matching case wins. If no case matches, the title strip stays cleared.
    if (fF == 12 && zF == 0 && gF < kSignalDesignerTitle) {
        title = "VEXLOR 5"; offset = 8;
    } else if (fF == 35 && zF == 0 && gF < kSignalDesignerTitle) {
        title = "VEXLOR 6"; offset = 8;
    } else if (inYarvlings()) {
        title = "YARVLINGS"; offset = 3;
    } else if (inJostrel()) {
        title = "JOSTREL"; offset = 12;
    } else if (gF == kSignalDesignerTitle) {
        title = "DESIGNER"; offset = 7;
    } else if (gF == kSignalTinterTitle) {
        title = " TINTER"; offset = 7;
    }
    if (title) outtextxy(offset, 1, title);

    clearStrip(0, kStatusLineTop, kScreenRight, kStatusLineBottom);
    // F1 is drawn in yellow before the magenta help text. The blanks in that text draw nothing, so
    // F1 shows through its gap.
    outtextxy(kStatusF1X, 1, "F1");

    if (zF == 0) {
        // If currentBoard gives no board, the label is skipped.
        if (const BoardSpec* board = currentBoard()) outtextxy(board->labelX, 1, board->label);
    } else {
        char roundText[16];
        std::snprintf(roundText, sizeof roundText, "RO %d", static_cast<int>(round));
        // Yarvlings rounds below 7 are shown in white, and all other rounds in yellow.
        setcolor(inYarvlings() && round < 7 ? 15 : 14);
        outtextxy(kStatusRoundX, 1, roundText);
    }

    setcolor(13);
    outtextxy(kStatusHelpX, 1, "Press    for HELP");

    const char* speed = showF == 1 ? "Warp" : showF == 0 ? "Full" : "Crawl";
    char status[40];
    // Both formats take the one %s. For example, inAuto 1 with showF 1 gives "Running at Warp
    // Speed", and any showF other than 0 or 1 reads "Crawl".
    std::snprintf(status, sizeof status, inAuto == 1 ? "Running at %s Speed" : "%s Speed Ready", speed);
    outtextxy(0, 1, status);

    // While the search runs, the help text just drawn and the whole bottom line are blanked again.
    if (inAuto == 1) {
        clearStrip(kStatusHelpX, kStatusLineTop, kScreenRight, kStatusLineBottom);
        clearStrip(0, kBottomLineTop, kScreenRight, kBottomLineBottom);
    }
}

void MessSol() {
    clearStrip(kSolutionsLineLeft, kBottomLineTop, kSolutionsLineRight, kBottomLineBottom);
    // With the viewport spanning the whole bottom line, the x positions below count from the
    // screen's left edge.
    setviewport(0, kBottomLineTop, kScreenRight, kBottomLineBottom, 0);

    char text[kMessageSize];
    if (inAuto == 1) {
        setcolor(15);
        // During a search only this warning is shown; the function returns before drawing the
        // counts.
        std::snprintf(text, sizeof text, "ESCape now resets Self-destruction Mode nominal%s!", RIG());
        outtextxy(110, 0, text);
        return;
    }

    setcolor(13);
    // The last number is counted in 64 bits: solNum may stand near the top of its range.
    std::snprintf(text, sizeof text, "Viewing %ld thru %lld of %ld", static_cast<long>(solNum),
                  static_cast<long long>(solNum) + solScr - 1, static_cast<long>(solMax));
    // For example, solNum 11 and solScr 10 give "Viewing 11 thru 20 of " followed by solMax.
    outtextxy(200, 0, text);
    // Each word's first letter is left blank here and drawn in yellow by the legend below: "iew#"
    // becomes "View#", "rab#" becomes "Grab#", and "akeTop" becomes "TakeTop".
    outtextxy(0, 0, " iew#  rab#      akeTop");

    // Yellow key letters over the magenta words; blanks draw nothing.
    char legend[kLineChars + 1];
    // V, G and T fall on columns 0, 6 and 16, and the 41 blanks push HOME to column 58. The legend
    // fills exactly 80 characters, which is the buffer's limit.
    std::snprintf(legend, sizeof legend, "V     G         T%41sHOME %c %cPG%c %c END  ESC", "", 27, 24, 25, 26);
    setcolor(14);
    outtextxy(0, 0, legend);
}

} // namespace vexlor
