// Rewriting a whole file so that a failure leaves the old one whole, and a
// symbolic link stays a link: the new contents go to a scratch file beside
// the file the link finally names, which is then renamed over it.
#pragma once

#include <cstddef>
#include <string>

namespace vexlor {

// The file a rewrite of `path` replaces: `path` itself, or, when `path` is a
// symbolic link, the file its chain of links ends at. False with a reason in
// `error` when the link points nowhere (or round in a loop): such a link is
// reported, never replaced.
bool rewriteTarget(const std::string& path, std::string* target, std::string* error);

// Makes `size` bytes at `data` the contents of `path` (through a link, of its
// target): writes them to `scratchName` in the target's folder (empty: the
// target's name with ".part" added) and renames that over the target. False
// with a reason in `error` when nothing was replaced; the scratch file is
// removed then.
bool rewriteFile(const std::string& path, const std::string& scratchName, const void* data, size_t size,
                 std::string* error);

} // namespace vexlor
