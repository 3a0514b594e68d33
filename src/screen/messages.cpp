// Message line, mode title, status line, solutions-mode bottom line and nicknames; owns lastMessage.
#include "screen/messages.h"

#include <cstdio>
#include <cstring>

#include "core/boards.h"
#include "core/state.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/trace.h"

namespace vexlor {

namespace {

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
constexpr int kLineChars = 80;

// A contestant's name, never read past its ten bytes.
const char* contestant(int index, char (&out)[10]) {
    std::memcpy(out, name[index], sizeof out);
    out[sizeof out - 1] = '\0';
    return out;
}

void strip(int left, int top, int right, int bottom) {
    setviewport(left, top, right, bottom, 0);
    clearviewport();
}

} // namespace

const char* RIG() { return kNicknames[rnd() % 43]; }

void noteMessageLine(const char* text) {
    std::snprintf(lastMessage, sizeof lastMessage, "%s", text);
    traceMessage(lastMessage);
}

void Goof(const char* text, int type) {
    strip(0, 403, 639, 412);
    setcolor(15);

    const char* addition = "";
    char who[10];
    if (type >= 1 && type <= 3) {
        addition = RIG();
    } else if (type == 4) {
        const bool jostrel = zF >= 4 && zF <= 6;
        const int player = pn == 1 ? 1 : 0;
        addition = contestant(jostrel ? 1 - player : player, who);
    }
    const char* ending = type == 2 ? "!" : type == 3 ? "?" : "";

    char message[kMessageSize];
    std::snprintf(message, sizeof message, "%s%s%s", text, addition, ending);
    message[kLineChars] = '\0';   // an over-long text keeps its first line's worth

    const int length = static_cast<int>(std::strlen(message));
    outtextxy((640 - 8 * length) / 2, 1, message);
    noteMessageLine(message);
}

void Messages() {
    Goof("", 0);

    setcolor(14);
    strip(280, 390, 355, 399);
    const char* title = nullptr;
    int offset = 0;
    if (fF == 12 && zF == 0 && gF < 2) {
        title = "VEXLOR 5"; offset = 8;
    } else if (fF == 35 && zF == 0 && gF < 2) {
        title = "VEXLOR 6"; offset = 8;
    } else if (zF >= 1 && zF <= 3) {
        title = "YARVLINGS"; offset = 3;
    } else if (zF >= 4 && zF <= 6) {
        title = "JOSTREL"; offset = 12;
    } else if (gF == 2) {
        title = "DESIGNER"; offset = 7;
    } else if (gF == 3) {
        title = " TINTER"; offset = 7;
    }
    if (title) outtextxy(offset, 1, title);

    strip(0, 415, 639, 424);
    outtextxy(550, 1, "F1");

    if (zF == 0) {
        if (const BoardSpec* board = currentBoard()) outtextxy(board->labelX, 1, board->label);
    } else {
        char roundText[16];
        std::snprintf(roundText, sizeof roundText, "RO %d", static_cast<int>(round));
        setcolor(zF >= 1 && zF <= 3 && round < 7 ? 15 : 14);
        outtextxy(300, 1, roundText);
    }

    setcolor(13);
    outtextxy(500, 1, "Press    for HELP");

    const char* speed = showF == 1 ? "Warp" : showF == 0 ? "Full" : "Crawl";
    char status[40];
    std::snprintf(status, sizeof status, inAuto == 1 ? "Running at %s Speed" : "%s Speed Ready", speed);
    outtextxy(0, 1, status);

    if (inAuto == 1) {
        strip(500, 415, 639, 424);
        strip(0, 470, 639, 479);
    }
}

void MessSol() {
    strip(200, 470, 440, 479);
    setviewport(0, 470, 639, 479, 0);

    char text[kMessageSize];
    if (inAuto == 1) {
        setcolor(15);
        std::snprintf(text, sizeof text, "ESCape now resets Self-destruction Mode nominal%s!", RIG());
        outtextxy(110, 0, text);
        return;
    }

    setcolor(13);
    // The last number is counted in 64 bits: solNum may stand near the top of its range.
    std::snprintf(text, sizeof text, "Viewing %ld thru %lld of %ld", static_cast<long>(solNum),
                  static_cast<long long>(solNum) + solScr - 1, static_cast<long>(solMax));
    outtextxy(200, 0, text);
    outtextxy(0, 0, " iew#  rab#      akeTop");

    // Yellow key letters over the magenta words; blanks draw nothing.
    char legend[kLineChars + 1];
    std::snprintf(legend, sizeof legend, "V     G         T%41sHOME %c %cPG%c %c END  ESC", "", 27, 24, 25, 26);
    setcolor(14);
    outtextxy(0, 0, legend);
}

} // namespace vexlor
