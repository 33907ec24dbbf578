// The assistant's streamed answer through the line parser: 20,000 lines
// (text deltas, tool input and output, activity steps, about 3 MB), beside a
// plain Boost.JSON parse of the same payloads. The parser runs once per line
// as the answer arrives; the goal is at most twice the plain parse.

#include "Models/Chat/ChatStreamParser.h"

#include <QStringList>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

using namespace talvo::models;

namespace {

constexpr int lineCount = 20000;

const QStringList& streamLines()
{
    static const QStringList lines = [] {
        QStringList out;
        out.reserve(lineCount);
        const QString filler = QStringLiteral("Il cliente chiede uno sconto sul rinnovo annuale delle licenze; ");
        for (int i = 0; out.size() < lineCount; ++i) {
            switch (i % 8) {
            case 0:
            case 1:
            case 2:
            case 3:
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

void BM_ChatStreamParser(benchmark::State& state)
{
    const QStringList& lines = streamLines();
    for (auto _ : state) {
        for (const QString& line : lines)
            benchmark::DoNotOptimize(ChatStreamParser::parse(line));
    }
    qint64 bytes = 0;
    for (const QString& line : lines)
        bytes += line.size();
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ChatStreamParser)->Unit(benchmark::kMillisecond);

// The yardstick: the same payloads, converted to UTF-8 and parsed, nothing read.
void BM_PlainJsonParse(benchmark::State& state)
{
    const QStringList& lines = streamLines();
    for (auto _ : state) {
        for (const QString& line : lines) {
            const QByteArray utf8 = QStringView(line).sliced(6).toUtf8();
            boost::json::value tree = boost::json::parse(std::string_view(utf8.constData(), utf8.size()));
            benchmark::DoNotOptimize(tree);
        }
    }
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
