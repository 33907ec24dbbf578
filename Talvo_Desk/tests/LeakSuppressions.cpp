// The views' tests end with Qt Quick's caches of what it drew still held: the
// pixmap cache, and at times the images and textures of painted items whose
// window went before the scene graph let them go. Those allocations are made
// inside Qt's own libraries, where the leak check's fast unwinder stops, so
// they are told apart by the library that made them; an allocation the app's
// own code makes still counts (its frame is on the stack).
// FFmpeg's SRT library, loaded with it, makes one object as it is loaded and
// keeps it only in the loading thread's thread-specific data, where the leak
// check does not always find it (one run of many reported those 120 bytes).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui.so.6\n"
           "leak:libQt6Quick.so.6\n"
           "leak:libsrt-gnutls.so\n";
}
