#pragma once

// Qt Quick keeps the images it loaded, and the textures made of them, in a
// process-wide pixmap cache that Qt 6.4 does not empty at exit. A leak check
// is told about that cache only; everything else still counts. Its names only
// show in full allocation stacks (fast_unwind_on_malloc=0), which the fast
// unwinder cannot take through Qt's libraries.

namespace talvo::testing {

inline constexpr char qtPixmapCacheLeaks[] = "leak:QQuickPixmap::load\n"
                                             "leak:QSGRenderContext::textureForFactory\n"
                                             "leak:QQuickImage::updatePaintNode\n";

} // namespace talvo::testing
