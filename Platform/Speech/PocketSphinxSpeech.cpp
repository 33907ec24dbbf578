#include "Platform/Speech/PocketSphinxSpeech.h"

#include "Platform/Speech/SpeechModelError.h"
#include "Platform/Speech/SpeechTimeline.h"
#include "Platform/Speech/SphinxLibrary.h"
#include "Support/Async/ThreadEvent.h"
#include "Support/HeapMemory.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRunnable>
#include <QScopeGuard>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcSpeechRecognizer, "SpeechRecognizer")

SpeechError::SpeechError(Kind kind, QString detail)
    : std::runtime_error(detail.toStdString()), kind_(kind), detail_(std::move(detail))
{
}

SpeechError::SpeechError(Kind kind, QString detail, QString detailInItalian) : SpeechError(kind, std::move(detail))
{
    detailInItalian_ = std::move(detailInItalian);
}

QString SpeechError::description(std::optional<QLocale::Language> language) const
{
    return textFor(language, "capture.error.speech.recognizerFailed %@",
                   language == QLocale::Italian && detailInItalian_ ? *detailInItalian_ : detail_);
}

namespace {

// How many of PocketSphinx's error lines one piece of work writes to the
// log: it writes one per line of a dictionary it cannot read (tens of
// thousands for a file of noise), and the log is kept for the user's support.
class SphinxLogBudget {
public:
    static constexpr int lines = 20;
    SphinxLogBudget() = default;
    ~SphinxLogBudget()
    {
        if (dropped_ > 0)
            qCWarning(lcSpeechRecognizer, "PocketSphinx: altre %lld righe di errore non riportate",
                      static_cast<long long>(dropped_));
    }
    SphinxLogBudget(const SphinxLogBudget&) = delete;
    SphinxLogBudget& operator=(const SphinxLogBudget&) = delete;

    // Whether one more line may be written.
    bool take()
    {
        if (left_ > 0) {
            --left_;
            return true;
        }
        ++dropped_;
        return false;
    }

private:
    int left_ = lines;
    qint64 dropped_ = 0;
};

// The budget of the work this thread does with PocketSphinx now.
thread_local SphinxLogBudget* currentLogBudget = nullptr;

// For its life, PocketSphinx's lines on this thread count against `budget`.
class SphinxLogScope {
public:
    explicit SphinxLogScope(SphinxLogBudget& budget) : previous_(std::exchange(currentLogBudget, &budget)) {}
    ~SphinxLogScope() { currentLogBudget = previous_; }
    SphinxLogScope(const SphinxLogScope&) = delete;
    SphinxLogScope& operator=(const SphinxLogScope&) = delete;

private:
    SphinxLogBudget* previous_;
};

std::atomic<void (*)()> loadFailureReporter{nullptr};

// A line of PocketSphinx's as the log can hold it: on one line, and with the
// bytes of a broken file it quotes shown as "?".
QString printableLine(const char* line)
{
    QString message = QString::fromLocal8Bit(line).trimmed();
    for (QChar& c : message) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (!c.isPrint() || c == QChar::ReplacementCharacter)
            c = QLatin1Char('?');
    }
    return message;
}

// PocketSphinx reports everything it does on standard error, line by line
// while it loads a model. Only its errors matter, and they go to our log.
void sphinxLog(void*, err_lvl_t level, const char* format, ...)
{
    if (level < ERR_ERROR)
        return;
    static thread_local SphinxLogBudget unscoped;
    SphinxLogBudget& budget = currentLogBudget ? *currentLogBudget : unscoped;
    const bool written = budget.take();
    // What is open when it fails is the file it fails on (a check's program asks to be told).
    if (written || level >= ERR_FATAL) {
        if (const auto report = loadFailureReporter.load())
            report();
    }
    if (!written)
        return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    const QString message = printableLine(line);
    if (!message.isEmpty())
        qCWarning(lcSpeechRecognizer, "PocketSphinx: %s", qUtf8Printable(message));
}

void routeSphinxLogs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sphinx::functions().err_set_callback(&sphinxLog, nullptr);
        // The configuration dump of every decoder goes straight to this stream.
        sphinx::functions().err_set_logfp(nullptr);
    });
}

bool isFiller(const char* word)
{
    return !word || word[0] == '<' || word[0] == '[' || word[0] == '+' || word[0] == '\0';
}

// A language model read once for several decoders. sphinxbase counts the
// model's references (each decoder's search holds one, this holder another)
// but not those of the log tables it was read with, which belong to the
// decoder that read it: they are kept here, so the model outlives that
// decoder. Its searches keep caches of the last histories scored inside the
// model, so decoders that share it must all run on one thread.
class SharedLanguageModel {
public:
    SharedLanguageModel(ngram_model_t* model, logmath_t* logMath)
        : model_(model), logMath_(sphinx::functions().logmath_retain(logMath))
    {
    }
    ~SharedLanguageModel()
    {
        sphinx::functions().ngram_model_free(model_);
        sphinx::functions().logmath_free(logMath_);
    }
    SharedLanguageModel(const SharedLanguageModel&) = delete;
    SharedLanguageModel& operator=(const SharedLanguageModel&) = delete;

    ngram_model_t* model() const { return model_; }

private:
    ngram_model_t* model_;
    logmath_t* logMath_;
};

// The language models of the decoders that live on one thread, by file: a
// model is read for the first decoder that needs it and freed with the last
// one. Belongs to that thread (it lives on its stack); a decoder built on any
// other thread reads its own model.
class LanguageModels {
public:
    LanguageModels() = default;
    LanguageModels(const LanguageModels&) = delete;
    LanguageModels& operator=(const LanguageModels&) = delete;

    template <class Read>
    std::shared_ptr<SharedLanguageModel> get(const QString& file, Read&& read)
    {
        Q_ASSERT(owner_ == std::this_thread::get_id());
        std::erase_if(models_, [](const auto& entry) { return entry.second.expired(); });
        if (auto model = models_[file].lock())
            return model;
        auto model = read();
        if (model)
            models_[file] = model;
        return model;
    }

private:
    std::thread::id owner_ = std::this_thread::get_id();
    std::map<QString, std::weak_ptr<SharedLanguageModel>> models_;
};

// One PocketSphinx decoder over one continuous input. Used by one thread at
// a time; one given `shared` models is used only on the thread those belong
// to.
class Decoder {
public:
    // Throws SpeechError (modelFailed). With `shared`, the language model is
    // the one the other decoders of this thread use, read only if none does.
    explicit Decoder(const SpeechModelFiles& files, LanguageModels* shared = nullptr)
        : rate_(files.sampleRate), timeline_(files.sampleRate)
    {
        SphinxLogBudget loadLog;
        const SphinxLogScope logged(loadLog);
        QString why;
        if (!sphinx::load(&why))
            throw SpeechError(SpeechError::Kind::modelFailed, why);
        routeSphinxLogs();
        pending_.reserve(callSamples);
        const QByteArray hmm = files.acousticModel.toLocal8Bit();
        const QByteArray lm = files.languageModel.toLocal8Bit();
        const QByteArray dict = files.dictionary.toLocal8Bit();
        const QByteArray rate = QByteArray::number(qRound(files.sampleRate));
        // Tuned for a live call on a laptop, not for the last word of
        // accuracy: no second, flat-lexicon pass over each utterance, at most
        // 5,000 active HMMs a frame instead of 30,000, and a phone lookahead
        // of 7 frames instead of 5, which prunes better and wins back what
        // the tighter cap loses. On two voices' English sentences this
        // recognises as well as the defaults for a little over half their CPU.
        // A shared language model is set after the decoder is made; the
        // decoder reads its own from "-lm", the same way.
        config_ = shared
            ? sphinx::functions().cmd_ln_init(nullptr, sphinx::functions().ps_args(), TRUE, "-hmm", hmm.constData(),
                                              "-dict", dict.constData(), "-samprate", rate.constData(), "-fwdflat",
                                              "no", "-maxhmmpf", "5000", "-pl_window", "7", nullptr)
            : sphinx::functions().cmd_ln_init(nullptr, sphinx::functions().ps_args(), TRUE, "-hmm", hmm.constData(),
                                              "-lm", lm.constData(), "-dict", dict.constData(), "-samprate",
                                              rate.constData(), "-fwdflat", "no", "-maxhmmpf", "5000", "-pl_window",
                                              "7", nullptr);
        if (config_)
            decoder_ = sphinx::functions().ps_init(config_);
        bool read = !shared;
        if (decoder_ && shared)
            read = useSharedLanguageModel(files, *shared);
        if (!decoder_) {
            release();
            throw SpeechError(SpeechError::Kind::modelFailed,
                              QStringLiteral("il modello in %1 non si carica").arg(files.acousticModel));
        }
        if (read)
            qCInfo(lcSpeechRecognizer, "Modello linguistico letto: %s", lm.constData());
        const int frameRate = std::max(1, int(sphinx::functions().cmd_ln_int_r(config_, "-frate")));
        frameShift_ = std::max<qint64>(1, qRound64(rate_ / frameRate));
        if (sphinx::functions().ps_start_stream(decoder_) < 0 || sphinx::functions().ps_start_utt(decoder_) < 0) {
            release();
            throw SpeechError(SpeechError::Kind::modelFailed, QStringLiteral("il riconoscitore non parte"));
        }
    }
    ~Decoder()
    {
        const SphinxLogScope logged(decodeLog_);
        release();
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Samples the decoder takes a call. The voice activity is read after
    // every call, so the size of a call decides at which frame an utterance
    // is found to end: these are the calls the pocketsphinx command line
    // makes reading a file, and fewer calls cost less than one per buffer.
    static constexpr std::size_t callSamples = 2048;

    // Recognises one piece of audio that starts at `start` on the caller's
    // timeline; results go to `out`. The samples are gathered into whole
    // calls; what does not fill one waits for the next piece, for flush or
    // for finish. Throws SpeechError.
    void process(const PcmView& audio, double start, bool partials, QList<SpeechResult>& out)
    {
        const SphinxLogScope logged(decodeLog_);
        if (audio.frameLength <= 0)
            return;
        if (audio.format.channelCount != 1 || audio.format.sampleRate != rate_ || !audio.samples)
            throw SpeechError(SpeechError::Kind::wrongFormat,
                              QStringLiteral("audio a %1 Hz con %2 canali, atteso mono a %3 Hz")
                                  .arg(audio.format.sampleRate)
                                  .arg(audio.format.channelCount)
                                  .arg(rate_));
        timeline_.append(audio.frameLength, start);
        qint64 at = 0;
        while (at < audio.frameLength) {
            const qint64 room = qint64(callSamples - pending_.size());
            const qint64 taken = std::min(room, audio.frameLength - at);
            for (qint64 i = at; i < at + taken; ++i) {
                const float sample = std::clamp(audio.samples[i], -1.0f, 1.0f);
                pending_.push_back(int16(std::lrint(sample * 32767.0f)));
            }
            at += taken;
            if (pending_.size() == callSamples)
                decodePending(partials, out);
        }
    }

    // Decodes the samples waiting for a whole call (a capture that paused
    // should not keep its last words back).
    void flush(bool partials, QList<SpeechResult>& out)
    {
        const SphinxLogScope logged(decodeLog_);
        if (!pending_.empty())
            decodePending(partials, out);
    }

    // The end of the input: what waits is decoded, and the utterance in
    // progress becomes final.
    void finish(QList<SpeechResult>& out)
    {
        const SphinxLogScope logged(decodeLog_);
        if (finished_)
            return;
        flush(false, out);
        finished_ = true;
        // Between utterances there is nothing to end (and the decoder would
        // complain about an utterance without a first frame).
        if (inUtterance_)
            endUtterance(out);
    }

private:
    static double partialInterval() { return PocketSphinxSpeech::partialInterval; }

    // What the decoder does with "-lm", with the model of the thread's other
    // decoders: read with this decoder's settings and log tables, which
    // equal theirs. Frees the decoder when it fails; true when it read the
    // model.
    bool useSharedLanguageModel(const SpeechModelFiles& files, LanguageModels& shared)
    {
        bool read = false;
        languageModel_ = shared.get(files.languageModel, [&]() -> std::shared_ptr<SharedLanguageModel> {
            read = true;
            const QByteArray path = files.languageModel.toLocal8Bit();
            logmath_t* logMath = sphinx::functions().ps_get_logmath(decoder_);
            ngram_model_t* model = sphinx::functions().ngram_model_read(config_, path.constData(), NGRAM_AUTO, logMath);
            return model ? std::make_shared<SharedLanguageModel>(model, logMath) : nullptr;
        });
        if (!languageModel_ || sphinx::functions().ps_set_lm(decoder_, searchName, languageModel_->model()) < 0
            || sphinx::functions().ps_set_search(decoder_, searchName) < 0) {
            sphinx::functions().ps_free(decoder_);
            decoder_ = nullptr;
        }
        return read;
    }

    // The name the decoder gives the search of its own "-lm".
    static constexpr const char* searchName = "_default";

    void decodePending(bool partials, QList<SpeechResult>& out)
    {
        const qint64 first = decoded_;
        const int taken = sphinx::functions().ps_process_raw(decoder_, pending_.data(), pending_.size(), FALSE, FALSE);
        decoded_ += qint64(pending_.size());
        pending_.clear();
        if (taken < 0)
            throw SpeechError(SpeechError::Kind::decodeFailed, QStringLiteral("il riconoscitore rifiuta l'audio"));
        const bool inSpeech = sphinx::functions().ps_get_in_speech(decoder_) != 0;
        if (inSpeech && !inUtterance_) {
            inUtterance_ = true;
            utteranceFirst_ = first;
            lastPartialAt_ = first;
            lastPartial_.clear();
        }
        if (!inSpeech && inUtterance_) {
            endUtterance(out);
            restartUtterance();
        } else if (inUtterance_ && partials && decoded_ - lastPartialAt_ >= rate_ * partialInterval()) {
            lastPartialAt_ = decoded_;
            const QString text = hypothesis();
            if (!text.isEmpty() && text != lastPartial_) {
                lastPartial_ = text;
                out.append(SpeechResult{text, timeline_.timeOf(utteranceFirst_), timeline_.timeOf(decoded_), false});
            }
        }
    }

    QString hypothesis() const
    {
        const char* hyp = sphinx::functions().ps_get_hyp(decoder_, nullptr);
        return hyp ? QString::fromUtf8(hyp).simplified() : QString();
    }

    void endUtterance(QList<SpeechResult>& out)
    {
        if (sphinx::functions().ps_end_utt(decoder_) < 0)
            throw SpeechError(SpeechError::Kind::decodeFailed, QStringLiteral("fine dell'enunciato non riuscita"));
        const QString text = hypothesis();
        if (!text.isEmpty()) {
            std::optional<int> firstFrame;
            int lastFrame = 0;
            for (ps_seg_t* seg = sphinx::functions().ps_seg_iter(decoder_); seg;
                 seg = sphinx::functions().ps_seg_next(seg)) {
                if (isFiller(sphinx::functions().ps_seg_word(seg)))
                    continue;
                int startFrame = 0;
                int endFrame = 0;
                sphinx::functions().ps_seg_frames(seg, &startFrame, &endFrame);
                if (!firstFrame)
                    firstFrame = startFrame;
                lastFrame = std::max(lastFrame, endFrame);
            }
            const qint64 from = firstFrame ? qint64(*firstFrame) * frameShift_ : utteranceFirst_;
            const qint64 to = firstFrame ? qint64(lastFrame + 1) * frameShift_ : decoded_;
            out.append(SpeechResult{text, timeline_.timeOf(from), timeline_.timeOf(to), true});
        }
        inUtterance_ = false;
    }

    void restartUtterance()
    {
        if (sphinx::functions().ps_start_utt(decoder_) < 0)
            throw SpeechError(SpeechError::Kind::decodeFailed, QStringLiteral("il riconoscitore non riparte"));
        // An utterance never reaches back more than a few seconds before the
        // moment its speech was noticed.
        timeline_.forgetBefore(decoded_ - qint64(rate_ * 10));
    }

    void release()
    {
        if (decoder_)
            sphinx::functions().ps_free(decoder_);
        decoder_ = nullptr;
        if (config_)
            sphinx::functions().cmd_ln_free_r(config_);
        config_ = nullptr;
    }

    // PocketSphinx's lines while it decodes (those left out counted when the decoder goes).
    SphinxLogBudget decodeLog_;
    double rate_;
    std::shared_ptr<SharedLanguageModel> languageModel_; // when shared; outlives the decoder
    cmd_ln_t* config_ = nullptr;
    ps_decoder_t* decoder_ = nullptr;
    qint64 frameShift_ = 160;
    SpeechTimeline timeline_;
    bool inUtterance_ = false;
    bool finished_ = false;
    qint64 utteranceFirst_ = 0;
    qint64 lastPartialAt_ = 0;
    QString lastPartial_;
    qint64 decoded_ = 0;         // samples the decoder has taken
    std::vector<int16> pending_; // samples waiting for a whole call
};

// ---------------------------------------------------------------------------
// Streaming runs and the thread that decodes them

using Clock = std::chrono::steady_clock;

// One run as the decoding thread sees it. Everything but the decoder is
// guarded by the decoding thread's mutex; the decoder is touched only on that
// thread.
struct RunState {
    RunState(std::optional<SpeechModelFiles> files, bool partials, qint64 capacity,
             std::function<SpeechModelFiles(const SpeechModelFiles&)> prepare)
        : files(std::move(files))
        , prepare(std::move(prepare))
        , partials(partials)
        , capacity(std::max<qint64>(capacity, 1))
        , batchFrames(std::max<qint64>(
              1, qRound64((this->files ? this->files->sampleRate : 16000.0) * PocketSphinxSpeech::decodingBatch)))
    {
    }
    const std::optional<SpeechModelFiles> files;
    // The files as the decoder is to load them, checked when they changed
    // (SpeechModelRegistry::prepareForLoading); blocks; throws.
    const std::function<SpeechModelFiles(const SpeechModelFiles&)> prepare;
    const bool partials;
    std::deque<SpeechChunk> queue;
    qint64 queuedFrames = 0; // samples waiting in the queue
    const qint64 capacity;
    const qint64 batchFrames;
    bool inputEnded = false;
    bool closed = false;
    bool stop = false;     // the run is being destroyed: no more results
    bool released = false; // the decoding thread has let go of it
    std::optional<SpeechError> startFailure;
    std::optional<AsyncStreamProducer<SpeechEvent>> results;
    ThreadEvent started;
    ThreadEvent done;
    // The decoding thread's own.
    std::unique_ptr<Decoder> decoder;
    bool loaded = false;
    Clock::time_point lastDecoded;
};

} // namespace

// Decodes every streaming run of one recogniser, one after the other, on one
// thread. The two tracks of a recording fill their batches at the same
// moments; decoded in turn at one wake-up instead of by two threads at once,
// their two models do not crowd each other out of the processor's caches,
// which cost measurably more CPU per second of audio than the command line
// spends on one track. One batch of each track takes a fraction of a second,
// so the second track's results come that much later. Because one thread
// uses them all, the runs' decoders also share one language model (33 MB
// of the English one) instead of reading one each; nothing that runs on
// another thread may be given it.
class PocketSphinxSpeech::DecodingThread {
public:
    DecodingThread() = default;
    ~DecodingThread()
    {
        {
            std::lock_guard lock(mutex_);
            exit_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    DecodingThread(const DecodingThread&) = delete;
    DecodingThread& operator=(const DecodingThread&) = delete;

    std::mutex& mutex() { return mutex_; }
    void wake() { wake_.notify_all(); }

    // The run's model is loaded and its input decoded from now on.
    void add(std::shared_ptr<RunState> run)
    {
        {
            std::lock_guard lock(mutex_);
            runs_.push_back(std::move(run));
            if (!thread_.joinable())
                thread_ = std::thread([this] { work(); });
        }
        wake_.notify_all();
    }

    // Stops a run that was added and returns once the thread has let go of
    // it (after the chunk it may be decoding); its results end without
    // further finals.
    void remove(const std::shared_ptr<RunState>& run)
    {
        std::unique_lock lock(mutex_);
        run->stop = true;
        run->closed = true;
        wake_.notify_all();
        released_.wait(lock, [&] { return run->released; });
    }

private:
    static constexpr auto batchTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(PocketSphinxSpeech::decodingBatch));

    // Whether the run has something to be done now.
    static bool isDue(const RunState& run, Clock::time_point now)
    {
        return run.stop || !run.loaded || run.inputEnded || run.queuedFrames >= run.batchFrames
            || now >= run.lastDecoded + batchTime;
    }

    void work()
    {
        // The runs' decoders share their language models: safe because they
        // are all used on this thread, which the models never leave.
        LanguageModels languageModels;
        std::unique_lock lock(mutex_);
        while (!exit_) {
            const auto now = Clock::now();
            std::vector<std::shared_ptr<RunState>> due;
            std::optional<Clock::time_point> next;
            for (const auto& run : runs_) {
                if (isDue(*run, now))
                    due.push_back(run);
                else if (!next || run->lastDecoded + batchTime < *next)
                    next = run->lastDecoded + batchTime;
            }
            // Once awake, the thread decodes what every run has queued: the
            // other track's batch is all but full too, and decoding it now
            // keeps both in step, one wake-up a second for both.
            if (!due.empty()) {
                for (const auto& run : runs_) {
                    if (!isDue(*run, now) && !run->queue.empty())
                        due.push_back(run);
                }
            }
            if (due.empty()) {
                // Appends wake the thread once a batch is there: waking it
                // for every buffer would cost a thread switch each time.
                if (next)
                    wake_.wait_until(lock, *next);
                else
                    wake_.wait(lock);
                continue;
            }
            for (const auto& run : due)
                serve(run, lock, languageModels);
            if (runs_.empty() && std::exchange(decodedSinceTrim_, false)) {
                // The decoders of a recording are gone: what they held (a
                // hundred megabytes and more, much of it on huge pages) goes
                // back to the system instead of staying with the app until
                // the next recording.
                lock.unlock();
                QElapsedTimer trimming;
                trimming.start();
                releaseFreedHeap();
                qCInfo(lcSpeechRecognizer, "Memoria dei decodificatori restituita in %lld ms",
                       static_cast<long long>(trimming.elapsed()));
                lock.lock();
            }
        }
    }

    // Loads, decodes, ends or lets go of one run. Called and returns with the
    // lock held; decodes without it.
    void serve(const std::shared_ptr<RunState>& run, std::unique_lock<std::mutex>& lock, LanguageModels& languageModels)
    {
        if (run->stop) {
            release(run, lock);
            return;
        }
        if (!run->loaded) {
            run->loaded = true;
            std::optional<SpeechError> failure;
            lock.unlock();
            try {
                // A model that breaks after its check would take the app down
                // with its decoder: it is checked again, in a process of its
                // own, whenever its files changed.
                const SpeechModelFiles files = run->prepare ? run->prepare(*run->files) : *run->files;
                // Decoding looks up the model's tables at random for every
                // frame: on huge pages it costs a tenth less CPU.
                const NewMemoryOnHugePages tables;
                run->decoder = std::make_unique<Decoder>(files, &languageModels);
                if (const std::size_t advised = tables.advise())
                    qCInfo(lcSpeechRecognizer, "Modello su pagine grandi: %zu MiB", advised >> 20);
            } catch (const SpeechError& error) {
                failure = error;
            } catch (const SpeechModelError& error) {
                failure = SpeechError(SpeechError::Kind::modelFailed, error.description(), error.logText());
                qCWarning(lcSpeechRecognizer, "Modello vocale non caricato: %s", qUtf8Printable(error.logText()));
            }
            lock.lock();
            run->lastDecoded = Clock::now();
            if (failure) {
                run->startFailure = failure;
                run->closed = true;
            }
            run->started.set();
            if (failure)
                release(run, lock);
            return;
        }
        if (run->queue.empty() && !run->inputEnded) {
            // Audio that stops coming before a batch is full (a capture that
            // pauses) is decoded after a batch's time all the same, up to the
            // last sample the decoder gathers.
            if (decode(run, lock,
                       [&](Decoder& decoder, QList<SpeechResult>& out) { decoder.flush(run->partials, out); }))
                run->lastDecoded = Clock::now();
            return;
        }
        // A batch at most, then the next run's turn: a run whose audio has
        // piled up must not keep the other waiting. Chunks leave the queue
        // one at a time, so a full queue drops the same oldest audio as
        // before.
        qint64 taken = 0;
        while (!run->stop && !run->queue.empty() && taken < run->batchFrames) {
            std::optional<SpeechChunk> chunk(std::move(run->queue.front()));
            run->queue.pop_front();
            run->queuedFrames -= chunk->buffer.frameLength();
            taken += chunk->buffer.frameLength();
            const bool decoded = decode(run, lock, [&](Decoder& decoder, QList<SpeechResult>& out) {
                decoder.process(chunk->buffer.view(), chunk->start, run->partials, out);
                chunk.reset(); // the audio goes back to its pool now, not after the next wait
            });
            if (!decoded)
                return;
        }
        if (!run->stop && run->inputEnded && run->queue.empty()) {
            if (decode(run, lock, [](Decoder& decoder, QList<SpeechResult>& out) { decoder.finish(out); }))
                release(run, lock);
            return;
        }
        run->lastDecoded = Clock::now();
    }

    // One step of the run's decoder, without the lock, its results passed on.
    // False when it failed: the failure ends the results, the run is released.
    template <class Step>
    bool decode(const std::shared_ptr<RunState>& run, std::unique_lock<std::mutex>& lock, Step&& step)
    {
        lock.unlock();
        QList<SpeechResult> out;
        std::optional<SpeechError> failure;
        try {
            step(*run->decoder, out);
        } catch (const SpeechError& error) {
            failure = error;
        }
        const AsyncStreamProducer<SpeechEvent>& results = *run->results;
        for (auto& result : out)
            results.yield(std::move(result));
        if (failure) {
            results.yield(SpeechFailure{failure->description(), failure->description(QLocale::Italian)});
            qCWarning(lcSpeechRecognizer, "Riconoscimento interrotto: %s", qUtf8Printable(failure->detail()));
        }
        lock.lock();
        if (failure)
            release(run, lock);
        return !failure;
    }

    // The run's end: its queue is emptied, its decoder freed, its results
    // ended; `remove` returns.
    void release(const std::shared_ptr<RunState>& run, std::unique_lock<std::mutex>& lock)
    {
        run->closed = true;
        run->queue.clear();
        run->queuedFrames = 0;
        std::erase(runs_, run);
        // Only decoders leave memory behind: a run that never loaded one (its model refused) leaves none.
        decodedSinceTrim_ = decodedSinceTrim_ || run->decoder;
        lock.unlock();
        run->decoder.reset();
        run->results->finish();
        run->done.set();
        lock.lock();
        run->released = true;
        released_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable released_;
    std::vector<std::shared_ptr<RunState>> runs_;
    bool decodedSinceTrim_ = false; // a decoder was let go of since the heap was last handed back
    bool exit_ = false;
    std::thread thread_;
};

namespace {

using DecodingThread = PocketSphinxSpeech::DecodingThread;

class PocketSphinxRun final : public SpeechStreamRun {
public:
    PocketSphinxRun(std::optional<SpeechModelFiles> files, bool partials, qint64 capacity,
                    std::shared_ptr<DecodingThread> decoding,
                    std::function<SpeechModelFiles(const SpeechModelFiles&)> prepare)
        : decoding_(std::move(decoding))
        , state_(std::make_shared<RunState>(std::move(files), partials, capacity, std::move(prepare)))
    {
        auto [stream, producer] = AsyncStream<SpeechEvent>::create(StreamBuffering::unbounded());
        results_.emplace(std::move(stream));
        state_->results.emplace(std::move(producer));
    }

    ~PocketSphinxRun() override
    {
        if (added_)
            decoding_->remove(state_);
        else
            endWithoutDecoding();
    }

    QCoro::Task<> start() override
    {
        if (!state_->files)
            throw SpeechError(SpeechError::Kind::noModel, QStringLiteral("nessun modello per questa lingua"));
        if (added_)
            co_return;
        added_ = true;
        auto state = state_;
        auto decoding = decoding_;
        decoding->add(state);
        co_await state->started.wait();
        std::lock_guard lock(decoding->mutex());
        if (state->startFailure)
            throw *state->startFailure;
    }

    SpeechInputOutcome append(SpeechChunk chunk) override
    {
        SpeechInputOutcome outcome;
        bool batchReady = false;
        {
            std::lock_guard lock(decoding_->mutex());
            RunState& state = *state_;
            if (state.closed || state.inputEnded)
                return SpeechInputOutcome{SpeechInputOutcome::Kind::closed, std::nullopt};
            if (qint64(state.queue.size()) >= state.capacity) {
                outcome.kind = SpeechInputOutcome::Kind::pushedOut;
                outcome.dropped.emplace(std::move(state.queue.front()));
                state.queue.pop_front();
                state.queuedFrames -= outcome.dropped->buffer.frameLength();
            }
            state.queuedFrames += chunk.buffer.frameLength();
            state.queue.push_back(std::move(chunk));
            batchReady = state.queuedFrames >= state.batchFrames;
        }
        if (batchReady)
            decoding_->wake();
        return outcome;
    }

    void endInput() override
    {
        {
            std::lock_guard lock(decoding_->mutex());
            state_->inputEnded = true;
        }
        decoding_->wake();
    }

    AsyncStream<SpeechEvent> takeResults() override
    {
        if (results_) {
            AsyncStream<SpeechEvent> stream = std::move(*results_);
            results_.reset();
            return stream;
        }
        auto [stream, producer] = AsyncStream<SpeechEvent>::create(StreamBuffering::unbounded());
        producer.finish();
        return std::move(stream);
    }

    QCoro::Task<> finalize() override
    {
        endInput();
        if (!added_)
            endWithoutDecoding();
        auto state = state_;
        co_await state->done.wait();
    }

private:
    void endWithoutDecoding()
    {
        {
            std::lock_guard lock(decoding_->mutex());
            state_->closed = true;
            state_->queue.clear();
            state_->queuedFrames = 0;
        }
        state_->results->finish();
        state_->done.set();
    }

    std::shared_ptr<DecodingThread> decoding_;
    std::shared_ptr<RunState> state_;
    std::optional<AsyncStream<SpeechEvent>> results_;
    bool added_ = false;
};

// ---------------------------------------------------------------------------
// Analysis of a whole source

struct Analysis {
    ThreadEvent done;
    QList<SpeechResult> results;
    std::exception_ptr error;
};

void analyzeSource(const std::shared_ptr<Analysis>& analysis, const SpeechModelFiles& files, SpeechAudioSource& source)
{
    try {
        Decoder decoder(files);
        qint64 position = 0;
        while (auto audio = source.read()) {
            decoder.process(audio->view(), double(position) / files.sampleRate, false, analysis->results);
            position += audio->frameLength();
        }
        decoder.finish(analysis->results);
    } catch (...) {
        analysis->error = std::current_exception();
    }
}

} // namespace

// ---------------------------------------------------------------------------

PocketSphinxSpeech::PocketSphinxSpeech(SpeechModelFolders folders)
    : models_(std::make_shared<SpeechModelRegistry>(std::move(folders)))
{
}

PocketSphinxSpeech::PocketSphinxSpeech(std::shared_ptr<const SpeechModelRegistry> models) : models_(std::move(models))
{
}

void PocketSphinxSpeech::loadModel(const SpeechModelFiles& files) { Decoder decoder(files); }

void PocketSphinxSpeech::setLoadFailureReporter(void (*report)()) { loadFailureReporter = report; }

bool PocketSphinxSpeech::refusesDictionary(qint64 words, qint64 unknownWords)
{
    return words <= 0 || unknownWords * 100 > words;
}

PocketSphinxSpeech::Probe PocketSphinxSpeech::probeModel(const SpeechModelFiles& files,
                                                         const std::function<void(Probe::Stage)>& entering)
{
    using Stage = Probe::Stage;
    Probe probe;
    const auto enter = [&](Stage stage) {
        if (entering)
            entering(stage);
    };
    const auto failed = [&](Stage stage, QString why) {
        probe.failedAt = stage;
        probe.why = std::move(why);
        return probe;
    };
    SphinxLogBudget logBudget;
    const SphinxLogScope logged(logBudget);
    enter(Stage::acousticModel);
    QString why;
    if (!sphinx::load(&why))
        return failed(Stage::acousticModel, why);
    const auto& f = sphinx::functions();
    routeSphinxLogs();
    const QByteArray hmm = files.acousticModel.toLocal8Bit();
    const QByteArray lm = files.languageModel.toLocal8Bit();
    const QByteArray dict = files.dictionary.toLocal8Bit();
    const QByteArray rate = QByteArray::number(qRound(files.sampleRate));
    // The acoustic model and the dictionary first, without a search: what
    // fails here is theirs, not the language model's. The run's own settings.
    cmd_ln_t* config =
        f.cmd_ln_init(nullptr, f.ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(), "-samprate",
                      rate.constData(), "-fwdflat", "no", "-maxhmmpf", "5000", "-pl_window", "7", nullptr);
    if (!config)
        return failed(Stage::acousticModel, QStringLiteral("configurazione rifiutata"));
    const auto freeConfig = qScopeGuard([&] { f.cmd_ln_free_r(config); });
    ps_decoder_t* decoder = f.ps_init(config);
    if (!decoder)
        return failed(Stage::acousticModel, QStringLiteral("il modello acustico o il dizionario non si caricano"));
    const auto freeDecoder = qScopeGuard([&] { f.ps_free(decoder); });

    enter(Stage::languageModel);
    ngram_model_t* model = f.ngram_model_read(config, lm.constData(), NGRAM_AUTO, f.ps_get_logmath(decoder));
    if (!model)
        return failed(Stage::languageModel, QStringLiteral("il modello linguistico non si legge"));
    enter(Stage::search);
    // The search holds its own reference to the model.
    const int set = f.ps_set_lm(decoder, "ngram", model);
    f.ngram_model_free(model);
    if (set < 0 || f.ps_set_search(decoder, "ngram") < 0)
        return failed(Stage::search, QStringLiteral("la ricerca sul modello linguistico non parte"));

    enter(Stage::dictionary);
    // PocketSphinx leaves out, with a line in its log, every entry whose
    // phones its acoustic model lacks: a dictionary of another model loads
    // as one of no words. Bounded: a dictionary is a few megabytes.
    QFile dictionary(files.dictionary);
    if (!dictionary.open(QIODevice::ReadOnly))
        return failed(Stage::dictionary, dictionary.errorString());
    const QByteArray text = dictionary.read(qint64(64) << 20);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(at, end - at).trimmed();
        at = end + 1;
        qsizetype space = 0;
        while (space < line.size() && line[space] != ' ' && line[space] != '\t')
            ++space;
        const QByteArray word = line.first(space).toByteArray();
        if (word.isEmpty() || word.startsWith(";;"))
            continue;
        ++probe.words;
        char* pronunciation = f.ps_lookup_word(decoder, word.constData());
        if (pronunciation) {
            f.ckd_free(pronunciation);
            continue;
        }
        if (++probe.unknownWords == 1)
            probe.unknownWord = QString::fromUtf8(word.left(64));
    }
    if (refusesDictionary(probe.words, probe.unknownWords))
        probe.failedAt = Stage::dictionary;
    enter(Stage::done);
    return probe;
}

PocketSphinxSpeech::Conversion PocketSphinxSpeech::convertLanguageModelHere(const QString& text, const QString& binary,
                                                                            QString* why)
{
    const auto failed = [&](Conversion outcome, const QString& words) {
        if (why)
            *why = words;
        return outcome;
    };
    SphinxLogBudget logBudget;
    const SphinxLogScope logged(logBudget);
    QString error;
    if (!sphinx::load(&error))
        return failed(Conversion::unreadable, error);
    const auto& f = sphinx::functions();
    routeSphinxLogs();
    cmd_ln_t* config = f.cmd_ln_init(nullptr, f.ps_args(), TRUE, nullptr);
    // The log base of a decoder's: the binary form keeps the probabilities as they are read.
    logmath_t* logMath = f.logmath_init(1.0001, 0, 0);
    const auto release = qScopeGuard([&] {
        if (logMath)
            f.logmath_free(logMath);
        if (config)
            f.cmd_ln_free_r(config);
    });
    if (!config || !logMath)
        return failed(Conversion::unreadable, QStringLiteral("memoria esaurita"));
    ngram_model_t* model = f.ngram_model_read(config, text.toLocal8Bit().constData(), NGRAM_ARPA, logMath);
    if (!model)
        return failed(Conversion::unreadable, QStringLiteral("il modello linguistico non si legge"));
    const int written = f.ngram_model_write(model, binary.toLocal8Bit().constData(), NGRAM_BIN);
    f.ngram_model_free(model);
    if (written != 0)
        return failed(Conversion::unwritten, QStringLiteral("il modello linguistico non si scrive in %1").arg(binary));
    return Conversion::done;
}

QString PocketSphinxSpeech::modelCheckProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("talvo-speech-model-check"));
}

namespace {

using ModelKind = SpeechModelError::Kind;

// What the check's program said and how it ended.
struct CheckRun {
    bool crashed = false;
    int exitCode = 0;
    int lastStage = -1;      // the stage it announced last
    QList<QByteArray> lines; // its standard output
    QString why;             // the last line of its standard error
};

CheckRun runCheckProgram(const QString& program, const QStringList& arguments)
{
    if (!QFileInfo(program).isExecutable())
        throw SpeechModelError(ModelKind::checkUnavailable, QDir::toNativeSeparators(program));
    QProcess check;
    check.start(program, arguments);
    if (!check.waitForStarted(10'000))
        throw SpeechModelError(ModelKind::checkUnavailable, QDir::toNativeSeparators(program));
    if (!check.waitForFinished(PocketSphinxSpeech::checkTimeLimitMs)) {
        check.kill();
        check.waitForFinished(5'000);
        throw SpeechModelError(ModelKind::checkTimedOut);
    }
    CheckRun run;
    run.crashed = check.exitStatus() == QProcess::CrashExit;
    run.exitCode = check.exitCode();
    run.lines = check.readAllStandardOutput().right(64 * 1024).split('\n');
    for (const QByteArray& line : std::as_const(run.lines)) {
        if (line.startsWith("stage "))
            run.lastStage = line.mid(6).toInt();
    }
    // PocketSphinx says why in its fatal error, else in its first error, else in the program's last words: a
    // line of them for the log, as printable text (a broken file's bytes are quoted in it).
    const QList<QByteArray> errors = check.readAllStandardError().right(64 * 1024).trimmed().split('\n');
    const auto found = [&](const char* level) {
        return std::find_if(errors.begin(), errors.end(), [&](const QByteArray& line) { return line.contains(level); });
    };
    auto said = found("FATAL:");
    if (said == errors.end())
        said = found("ERROR:");
    if (said == errors.end())
        said = errors.end() - 1;
    run.why = printableLine(said->constData()).left(300);
    // The program's log names its category, as ours does: said once.
    if (run.why.startsWith(QLatin1String("SpeechRecognizer: ")))
        run.why = run.why.mid(18);
    return run;
}

// The last of the model's files that the check's program had open when PocketSphinx reported errors: the one it
// failed on (an error it went past, in another file, comes before).
std::optional<QString> failedFile(const CheckRun& run, const SpeechModelFiles& files)
{
    const auto canonical = [](const QString& path) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        return resolved.isEmpty() ? path : resolved;
    };
    const QString acoustic = canonical(files.acousticModel) + QLatin1Char('/');
    const QString languageModel = canonical(files.languageModel);
    const QString dictionary = canonical(files.dictionary);
    std::optional<QString> failed;
    for (const QByteArray& line : run.lines) {
        if (!line.startsWith("open "))
            continue;
        const QString open = QFile::decodeName(line.mid(5));
        if (open == languageModel)
            failed = files.languageModel;
        else if (open == dictionary)
            failed = files.dictionary;
        // Named as the user has it, in the acoustic model's folder.
        else if (open.startsWith(acoustic))
            failed = QDir(files.acousticModel).filePath(open.mid(acoustic.size()));
    }
    return failed;
}

QString checkedPath(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

void PocketSphinxSpeech::checkModel(const SpeechModelFiles& files, const QString& program)
{
    using Stage = Probe::Stage;
    const CheckRun run = runCheckProgram(
        program,
        {files.acousticModel, files.languageModel, files.dictionary, QString::number(files.sampleRate, 'f', 0)});
    // What each stage loads, to name in a failure: the file the user has, not the stage.
    const auto loaded = [&](int stage) {
        switch (Stage(stage)) {
        case Stage::languageModel:
            return checkedPath(files.languageModel);
        case Stage::dictionary:
            return checkedPath(files.dictionary);
        case Stage::acousticModel:
        case Stage::search:
        case Stage::done:
            break;
        }
        return checkedPath(files.acousticModel);
    };
    const std::optional<QString> failed = failedFile(run, files);
    // The user is told which file is broken; PocketSphinx's own words (in English, quoting the broken bytes)
    // go to the log.
    const auto said = [&](const SpeechModelError& error) { return error.withLogNote(run.why); };
    if (run.crashed)
        throw SpeechModelError(ModelKind::modelCrashed, failed ? checkedPath(*failed) : loaded(run.lastStage));
    if (run.exitCode == 0)
        return;
    if (run.exitCode == 3)
        throw said(SpeechModelError(ModelKind::languageModelFailed, checkedPath(files.languageModel)));
    if (run.exitCode == 5) {
        QString word;
        for (const QByteArray& line : run.lines) {
            if (line.startsWith("unknown "))
                word = QString::fromUtf8(line.mid(8)).trimmed();
        }
        // A dictionary of noise has words of noise: what a sentence can show of one.
        QString shown;
        for (const QChar c : std::as_const(word)) {
            if (shown.size() >= 32)
                break;
            shown += c.isPrint() && c != QChar::ReplacementCharacter ? c : QChar(u'?');
        }
        word = shown;
        throw SpeechModelError(ModelKind::unknownPhones, QStringList{checkedPath(files.dictionary), word});
    }
    // PocketSphinx's fatal errors end the process with a status of their own: the file it had open is the one
    // it failed on, else the stage tells what it was loading.
    if (failed)
        throw said(SpeechModelError(ModelKind::damagedFile, checkedPath(*failed)));
    throw said(SpeechModelError(ModelKind::modelFailed, loaded(run.lastStage)));
}

void PocketSphinxSpeech::convertLanguageModel(const QString& text, const QString& binary, const QString& program)
{
    const CheckRun run = runCheckProgram(program, {QStringLiteral("--convert"), text, binary});
    if (run.exitCode == 0 && !run.crashed)
        return;
    if (run.exitCode == 6 && !run.crashed)
        throw SpeechModelError(ModelKind::writeFailed, checkedPath(binary));
    throw SpeechModelError(ModelKind::languageModelFailed, checkedPath(text));
}

SpeechAuthorization PocketSphinxSpeech::authorizationStatus() const { return SpeechAuthorization::authorized; }

QCoro::Task<SpeechAuthorization> PocketSphinxSpeech::requestAuthorization()
{
    co_return SpeechAuthorization::authorized;
}

bool PocketSphinxSpeech::isAvailable() const { return true; }

std::optional<SpeechModelFiles> PocketSphinxSpeech::model(const QString& locale) const
{
    return models_->model(locale);
}

std::function<SpeechModelFiles(const SpeechModelFiles&)> PocketSphinxSpeech::preparation() const
{
    return [models = models_](const SpeechModelFiles& files) { return models->prepareForLoading(files).files; };
}

std::optional<QString> PocketSphinxSpeech::supportedLocale(const QString& requested) const
{
    return models_->supportedLocale(requested);
}

SpeechAssetStatus PocketSphinxSpeech::assetStatus(const QString& locale) const
{
    const SpeechAssetStatus status = models_->status(locale);
    // A model in place that cannot be used (damaged, its folder gone) can be
    // had again: installAssets says what is wrong with it.
    if (status == SpeechAssetStatus::unsupported && models_->problem(locale))
        return SpeechAssetStatus::supported;
    return status;
}

QCoro::Task<> PocketSphinxSpeech::installAssets(const QString& locale)
{
    switch (models_->status(locale)) {
    case SpeechAssetStatus::installed:
        co_return;
    case SpeechAssetStatus::downloading:
        throw SpeechModelError(SpeechModelError::Kind::stillDownloading, locale);
    case SpeechAssetStatus::supported:
    case SpeechAssetStatus::unsupported:
        break;
    }
    if (auto problem = models_->problem(locale))
        throw *problem;
    if (models_->offer(locale))
        throw SpeechModelError(SpeechModelError::Kind::notRequested, locale);
    throw SpeechModelError(SpeechModelError::Kind::noOffer, locale);
}

std::optional<AudioFormat> PocketSphinxSpeech::preferredFormat(const QString& locale) const
{
    const auto files = model(locale);
    if (!files)
        return std::nullopt;
    return AudioFormat{files->sampleRate, 1};
}

std::unique_ptr<SpeechStreamRun> PocketSphinxSpeech::makeStreamRun(const QString& locale, bool volatileResults,
                                                                   qint64 inputCapacity)
{
    std::shared_ptr<DecodingThread> decoding;
    {
        std::lock_guard lock(decodingMutex_);
        if (!decoding_)
            decoding_ = std::make_shared<DecodingThread>();
        decoding = decoding_;
    }
    return std::make_unique<PocketSphinxRun>(model(locale), volatileResults, inputCapacity, std::move(decoding),
                                             preparation());
}

QCoro::Task<QList<SpeechResult>> PocketSphinxSpeech::analyze(const QString& locale,
                                                             std::unique_ptr<SpeechAudioSource> source)
{
    const auto files = model(locale);
    if (!files)
        throw SpeechError(SpeechError::Kind::noModel, QStringLiteral("nessun modello per %1").arg(locale));
    auto analysis = std::make_shared<Analysis>();
    std::shared_ptr<SpeechAudioSource> shared(std::move(source));
    QThreadPool::globalInstance()->start(QRunnable::create([analysis, files = *files, shared, prepare = preparation()] {
        try {
            analyzeSource(analysis, prepare(files), *shared);
        } catch (const SpeechModelError& error) {
            qCWarning(lcSpeechRecognizer, "Modello vocale non caricato: %s", qUtf8Printable(error.logText()));
            analysis->error = std::make_exception_ptr(
                SpeechError(SpeechError::Kind::modelFailed, error.description(), error.logText()));
        }
        // The decoder is gone: its memory goes back to the system, as a recording's does.
        releaseFreedHeap();
        analysis->done.set();
    }));
    co_await analysis->done.wait();
    if (analysis->error)
        std::rethrow_exception(analysis->error);
    co_return std::move(analysis->results);
}

} // namespace talvo::platform
