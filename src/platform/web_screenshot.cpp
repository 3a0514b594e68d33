// Screenshots in the browser build, which has no PNG library: the page
// itself is the picture, so a screenshot request is refused with a reason.
#include "platform/backend.h"

namespace vexlor {
namespace platform {

bool writeScreenshot(const std::string& path, std::string* error) {
    if (error) *error = "cannot write screenshot " + path + ": not available in the browser (read the canvas)";
    return false;
}

} // namespace platform
} // namespace vexlor
