/*
 * Checks loading the FFmpeg libraries at run time and calling them through a table of function
 * pointers. The tests first check the file names, then open a Library directly and inspect its
 * table, then swap one name at a time to see how opening fails. The last test uses the
 * process-wide path instead: load() first, then functions() and the forwarders in this namespace
 * that carry the FFmpeg names.
 */
#include "Support/Ffmpeg/FfmpegLibrary.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace talvo::ffmpeg {
namespace {

// Every entry of a table, by name, as its pointer (null when unresolved).
std::vector<std::pair<const char*, const void*>> tableEntries(const Functions& functions)
{
    std::vector<std::pair<const char*, const void*>> result;
// Expanded once per function in the list, so a function added there is covered here with no
// further edit. The part argument is not needed for this.
#define TALVO_FFMPEG_ENTRY(part, name) result.emplace_back(#name, reinterpret_cast<const void*>(functions.name));
    TALVO_FFMPEG_FUNCTIONS(TALVO_FFMPEG_ENTRY)
#undef TALVO_FFMPEG_ENTRY
    return result;
}

TEST(FfmpegLibraryTest, TheBuiltNamesAreTheLibrariesSonames)
{
    // Must keep the order of builtNames(), since both are read with the same index.
    const char* parts[] = {"avutil", "swresample", "avcodec", "avformat"};
    for (int index = 0; index < partCount; ++index) {
        const QString name = QString::fromLatin1(builtNames()[size_t(index)]);
        // Requires exactly one number after .so: libavutil.so.59 would match, while libavutil.so
        // or libavutil.so.59.8.100 would not.
        const QRegularExpression soname(QStringLiteral("^lib%1\\.so\\.[0-9]+$").arg(QLatin1String(parts[index])));
        EXPECT_TRUE(soname.match(name).hasMatch()) << parts[index] << ": " << name.toStdString();
    }
}

TEST(FfmpegLibraryTest, OpensTheBuiltLibrariesWithEveryFunctionResolved)
{
    // Starts non-empty so that the check below proves a successful open clears the old text.
    QString error = QStringLiteral("left from before");
    const std::shared_ptr<const Library> library = Library::open(builtNames(), &error);
    ASSERT_TRUE(library) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    const auto resolved = tableEntries(library->functions());
    // Compares the table's entries with the library's own count, so a function missing from either
    // shows up.
    EXPECT_EQ(int(resolved.size()), Library::functionCount());
    for (const auto& [name, pointer] : resolved)
        EXPECT_NE(pointer, nullptr) << name;

    // The pointers are the functions they are named after, not just any symbol.
    const Functions& f = library->functions();
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ASSERT_EQ(f.av_strerror(AVERROR(EINVAL), text, sizeof text), 0);
    EXPECT_STREQ(text, "Invalid argument");
    const AVCodec* aac = f.avcodec_find_encoder_by_name("aac");
    ASSERT_NE(aac, nullptr);
    EXPECT_EQ(aac->id, AV_CODEC_ID_AAC);
    // 48,000 ticks of 1/48,000 s last one second, which is 1000 ticks of 1/1000 s.
    EXPECT_EQ(f.av_rescale_q(48'000, AVRational{1, 48'000}, AVRational{1, 1000}), 1000);
    AVFormatContext* format = f.avformat_alloc_context();
    ASSERT_NE(format, nullptr);
    f.avformat_free_context(format);
}

// One way to make opening fail: a single part gets the wrong file, and the error must contain each
// of the fragments.
struct MissingLibraryCase {
    const char* name;
    Part part;
    const char* fileName;              // what the part is opened by instead of its SONAME
    std::vector<std::string> expected; // fragments of the error
};

class FfmpegMissingLibraryTest : public ::testing::TestWithParam<MissingLibraryCase> {};

TEST_P(FfmpegMissingLibraryTest, FailsWithTheLibraryNamed)
{
    const MissingLibraryCase& c = GetParam();
    LibraryNames names = builtNames();
    // The other three names stay correct, so the failure can only come from this part.
    names[size_t(c.part)] = c.fileName;
    QString error;
    EXPECT_FALSE(Library::open(names, &error));
    for (const std::string& fragment : c.expected)
        EXPECT_TRUE(error.contains(QString::fromStdString(fragment))) << fragment << " not in: " << error.toStdString();
    // Opening the real libraries afterwards is untouched by the failed attempt.
    EXPECT_TRUE(Library::open(builtNames()));
}

// The 9999 cases fail in the system loader, whose "No such file" text must reach the error. The
// last two open a real library under another part's name, so they fail at function lookup; as the
// first missing function is the one reported, a new entry ahead of it in the function list can
// change the expected name. The closing lambda turns each name into a test suffix, so names must
// be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FfmpegMissingLibraryTest,
    ::testing::Values(
        MissingLibraryCase{"avutil",
                           Part::avutil,
                           "libavutil.so.9999",
                           {"FFmpeg non disponibile", "libavutil", "libavutil.so.9999", "No such file"}},
        MissingLibraryCase{"swresample",
                           Part::swresample,
                           "libswresample.so.9999",
                           {"libswresample", "libswresample.so.9999", "No such file"}},
        MissingLibraryCase{
            "avcodec", Part::avcodec, "libavcodec.so.9999", {"libavcodec", "libavcodec.so.9999", "No such file"}},
        MissingLibraryCase{
            "avformat", Part::avformat, "libavformat.so.9999", {"libavformat", "libavformat.so.9999", "No such file"}},
        // A library that opens but is not the one asked for: the first function it lacks is named.
        MissingLibraryCase{"avformatIsAvutil",
                           Part::avformat,
                           builtNames()[size_t(Part::avutil)],
                           {"libavformat", "non ha la funzione av_find_best_stream"}},
        MissingLibraryCase{"avcodecIsSwresample",
                           Part::avcodec,
                           builtNames()[size_t(Part::swresample)],
                           {"libavcodec", "non ha la funzione av_new_packet"}}),
    [](const ::testing::TestParamInfo<MissingLibraryCase>& info) { return std::string(info.param.name); });

TEST(FfmpegLibraryTest, TheProcessLoadsOnceAndCallsThroughTheForwarders)
{
    QString error;
    ASSERT_TRUE(load(&error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    // The table's address must survive a second load(), so references taken earlier remain good.
    const Functions* first = &functions();
    ASSERT_TRUE(load());
    EXPECT_EQ(&functions(), first);

    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // The ffmpeg:: prefix selects the forwarders. Without it, calls below that take FFmpeg structs
    // would also find the global C declarations through their argument types.
    ASSERT_EQ(ffmpeg::av_strerror(AVERROR_EOF, text, sizeof text), 0);
    EXPECT_STREQ(text, "End of file");
    AVChannelLayout stereo{};
    ffmpeg::av_channel_layout_default(&stereo, 2);
    EXPECT_EQ(stereo.nb_channels, 2);
    SwrContext* raw = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    // Output settings come before input settings: 48,000 Hz stereo goes in and 16,000 Hz mono
    // comes out, both as float samples. Because raw is null, the call allocates the context, which
    // swr_free() later releases and sets back to null.
    ASSERT_GE(ffmpeg::swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_FLT, 16'000, &stereo, AV_SAMPLE_FMT_FLT, 48'000, 0,
                                          nullptr),
              0);
    EXPECT_GE(ffmpeg::swr_init(raw), 0);
    ffmpeg::swr_free(&raw);
    EXPECT_EQ(raw, nullptr);
    ffmpeg::av_channel_layout_uninit(&stereo);
}

} // namespace
} // namespace talvo::ffmpeg
