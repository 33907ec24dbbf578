// Writes the store benchmark's library (BenchLibrary.h: 10,000 meetings with their summaries and transcripts) into
// a folder, as the app's data folder holds it, for the benchmarks that start the app itself (app-start.sh).
//
//     talvo_bench_seed_library <folder>      (left as it is when it holds a library already)

#include "BenchArguments.h"
#include "BenchLibrary.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const bool asked = talvo::bench::asksForHelp(argc, argv);
    if (asked || argc != 2 || argv[1][0] == '-')
        return talvo::bench::usage("usage: %s <the app's data folder>\n", argv[0], asked);
    QCoreApplication app(argc, argv);
    qputenv("TALVO_BENCH_STORE_FOLDER", argv[1]);
    const QTemporaryDir unused;
    const talvo::library::MeetingStoreLocation location = talvo::library::benchLibraryLocation(unused);
    std::printf("%s\n", qPrintable(location.storeURL()));
    return 0;
}
