// The assistant's streamed answer through the line parser: 20,000 lines
// (text deltas, tool input and output, activity steps, about 3 MB), beside a
// plain Boost.JSON parse of the same payloads, taken in turn. The parser runs
// once per line as the answer arrives; the goal is at most 1.5 times the
// plain parse in both CPU and wall-clock time.

#include "BenchmarkFlags.h"
#include "InTurn.h"
#include "Models/Chat/ChatStreamParser.h"

#include <QStringList>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

using namespace talvo::models;

namespace {

// Builds one fixed list of stream lines, then times two passes over it: one hands each line as it
// stands to the chat parser, the other gives only the JSON payload to Boost.JSON. Both passes take
// no arguments and read the same shared list, so the helper that alternates them can call either
// without setup. The summary comes from main once the benchmarks have run.
constexpr int lineCount = 20000;

const QStringList& streamLines()
{
    // Built on the first call and kept for the life of the process; later calls return the same
    // list.
    static const QStringList lines = [] {
        QStringList out;
        out.reserve(lineCount);
        const QString filler = QStringLiteral("Il cliente chiede uno sconto sul rinnovo annuale delle licenze; ");
        // The remainder of i by 8 picks the kind of line: each group of eight has four text deltas
        // and one of each other kind, so 20,000 lines make 2,500 groups with 10,000 text deltas.
        for (int i = 0; out.size() < lineCount; ++i) {
            switch (i % 8) {
            case 0:
            case 1:
            case 2:
            case 3:
                // The four deltas of a group share an id (i = 8 to 11 all give r1), while the cut
                // of filler adds 0 to 36 characters to vary the length: i = 40 adds 3.
                out << QStringLiteral(R"(data: {"type":"text-delta","id":"r%1","delta":"%2"})")
                           .arg(i / 8)
                           .arg(filler + filler.left(i % 37));
                break;
            case 4:
                out << QStringLiteral(R"(data: {"type":"tool-input-available","toolCallId":"c%1","toolName":)"
                                      R"("get_deal_details","input":{"dealId":"d%1","fields":["amount","stage",)"
                                      R"("owner"],"url":"https://crm.example/deals/d%1","note":"%2"}})")
                           .arg(i)
                           .arg(filler);
                break;
            case 5:
                out << QStringLiteral(R"(data: {"type":"tool-output-available","toolCallId":"c%1","output":)"
                                      R"({"deal":{"id":"d%1","amount":12500.5,"stage":"negotiation","contacts":)"
                                      R"([{"name":"Lucia Rossi","role":"CFO"},{"name":"Mattia Galli","role":"CTO"}]},)"
                                      R"("summary":"%2%2"}})")
                           .arg(i)
                           .arg(filler);
                break;
            case 6:
                // startedAt is a number and endedAt a string, so these lines carry a timestamp in
                // both forms.
                out << QStringLiteral(R"(data: {"type":"data-activity","id":"a%1","data":{"toolCallId":"c%1",)"
                                      R"("tool":"get_deal_details","label":"Leggo la trattativa","detail":"%2",)"
                                      R"("status":"done","startedAt":1700000000000,"endedAt":"1700000001250"}})")
                           .arg(i)
                           .arg(filler);
                break;
            default:
                out << QStringLiteral(R"(data: {"type":"tool-input-delta","toolCallId":"c%1","inputTextDelta":"%2"})")
                           .arg(i)
                           .arg(filler);
                break;
            }
        }
        return out;
    }();
    return lines;
}

void parseEveryLine()
{
    for (const QString& line : streamLines())
        benchmark::DoNotOptimize(ChatStreamParser::parse(line));
}

// The yardstick: the same payloads, converted to UTF-8 and parsed, nothing read.
void parseEveryPayloadPlainly()
{
    for (const QString& line : streamLines()) {
        // Drops the six characters of "data: ", which are not JSON and would make the parse throw.
        // The bytes need a name of their own because the parse reads them through a view.
        const QByteArray utf8 = QStringView(line).sliced(6).toUtf8();
        boost::json::value tree = boost::json::parse(std::string_view(utf8.constData(), utf8.size()));
        benchmark::DoNotOptimize(tree);
    }
}

void BM_ChatStreamParserInTurn(benchmark::State& state)
{
    // Fills the list before the timing; otherwise the pass that runs first would also pay for
    // formatting every line.
    streamLines();
    talvo::bench::takeInTurn(state, "20,000 lines", parseEveryLine, parseEveryPayloadPlainly);
}
// With a fixed count, Google Benchmark does not pick one from the running time.
BENCHMARK(BM_ChatStreamParserInTurn)->Iterations(41)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    talvo::bench::printInTurnSummary("chat stream parser", "plain Boost.JSON parse", 1.5, true);
    benchmark::Shutdown();
    return 0;
}
