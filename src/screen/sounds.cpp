// The eighteen speaker effects as tone steps; keeps no state of its own and reads music.
#include "screen/sounds.h"

#include "core/state.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "platform/trace.h"

namespace vexlor {

namespace {

// The tone keeps sounding after return, until the next tone, silence or nosound.
void tone(unsigned hertz, unsigned ms) {
    sound(hertz);
    delay(ms);
}

void silence(unsigned ms) {
    nosound();
    delay(ms);
}

// Two tones crossing until the player presses a key, which stays unread.
void warbleUntilKey() {
    // A key is checked before each pass and after every step. Each pass is 120 ms of silence
    // followed by 460 steps, one pitch falling from 560 to 101 Hz while the other rises from 100
    // to 559 Hz.
    while (!keyWaiting()) {
        silence(120);
        for (int i = 0; i <= 459; ++i) {
            const unsigned t = static_cast<unsigned>(rnd() % 4);
            tone(static_cast<unsigned>(560 - i), t);
            tone(static_cast<unsigned>(100 + i), t);
            if (keyWaiting()) break;
        }
    }
}

} // namespace

void Sounds(int beep) {
    // With music off, nothing sounds and nothing is traced.
    if (music != 1) return;
    traceSound(beep);

    switch (beep) {
    case kSoundSearchStarts:
        tone(900, 80);
        // There are 18 steps. k 10 gives 780 Hz for 10 ms, and k 180 gives 3840 Hz for 44 ms.
        for (int k = 10; k <= 180; k += 10) tone(18 * k + 600, k / 5 + 8);
        break;
    case kSoundSlower:
        tone(600, 20);
        silence(40);
        tone(300, 25);
        silence(80);
        tone(100, 30);
        break;
    case kSoundClick:
    case kSoundReselect:
        tone(60, 25);
        tone(500, 20);
        break;
    case kSoundFaster:
        // There are 9 steps, from 2900 Hz for 22 ms up to 5300 Hz for 38 ms.
        for (int k = 10; k <= 90; k += 10) tone(30 * k + 2600, k / 5 + 20);
        break;
    case kSoundWarble:
        warbleUntilKey();
        break;
    case kSoundNewRound:
        tone(100, 160);
        tone(500, 60);
        tone(800, 80);
        break;
    case kSoundFinished:
        tone(1200, 25);
        tone(500, 12);
        break;
    case kSoundRestart:
        tone(560, 56);
        break;
    case kSoundPick:
        tone(1800, 20);
        tone(140, 11);
        break;
    case kSoundStop:
        // There are 80 steps falling from 2930 Hz to 86 Hz, each of a random length.
        for (int n = 320; n >= 4; n -= 4) tone(9 * n + 50, static_cast<unsigned>(rnd() % 32));
        break;
    case kSoundBump:
        // There are six pairs: a rising 420 to 470 Hz against a falling 120 to 70 Hz.
        for (int k = 0; k <= 50; k += 10) {
            tone(k + 420, 11);
            tone(120 - k, 7);
        }
        break;
    case kSoundKnownSolution:
        tone(2000, 110);
        tone(1700, 70);
        break;
    case kSoundNewSolution:
        tone(700, 110);
        tone(1100, 140);
        tone(1700, 210);
        break;
    case kSoundNoPoints:
        tone(33, 1300);
        break;
    case kSoundBreakOver:
        tone(1600, 250);
        silence(100);
        tone(1800, 500);
        break;
    case kSoundComputerBoast:
        for (int i = 0; i < 22; ++i) {
            tone(static_cast<unsigned>(700 + rnd() % 400), 28);
            tone(static_cast<unsigned>(300 - rnd() % 250), 12);
        }
        tone(70, 60);
        break;
    case kSoundPaletteStep:
        tone(2200, 18);
        tone(2600, 18);
        tone(160, 20);
        break;
    default:
        // Any unlisted effect number gives a two-second 600 Hz tone.
        tone(600, 2000);
        break;
    }
    // Every effect ends silent, including a warble stopped by a key.
    nosound();
}

} // namespace vexlor
