// Starting a headless session inside a test binary.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/session.h"

namespace vexlor {

// Starts a headless session (a fresh platform) that plays key script
// `script`, with the other options as given. Fails, with the reason, when
// the session refuses the script or an output file; use it as
// ASSERT_TRUE(startScript(...)) or EXPECT_TRUE(startScript(...)).
inline ::testing::AssertionResult startScript(const std::string& script, HeadlessOptions options = {}) {
    options.scriptText = script;
    std::string error;
    if (startHeadlessSession(options, &error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

} // namespace vexlor
