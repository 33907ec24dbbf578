// Qt Quick keeps the images it loaded, and the textures made of them, in a
// process-wide pixmap cache that Qt 6.4 does not empty at exit. The leak checker
// is told about that cache only; everything else still counts. Its names only show
// in full allocation stacks, which the fast unwinder cannot take through Qt's
// libraries.

extern "C" {

const char* __lsan_default_suppressions()
{
    return "leak:QQuickPixmap::load\n"
           "leak:QSGRenderContext::textureForFactory\n"
           "leak:QQuickImage::updatePaintNode\n";
}

const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
}
