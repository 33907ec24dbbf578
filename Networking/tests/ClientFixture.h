#pragma once

// An APIClient against the fake CRM service, with a scripted token provider,
// a test clock for the time-outs and a workspace the test sets.

#include "Networking/APIClient.h"
#include "Networking/APIError.h"

#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Crm/FakeCrmService.h"
#include "TestSupport/ObservedNetwork.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace talvo::net {

inline void PrintTo(APIError::Kind kind, std::ostream* os) { *os << "APIError::Kind(" << int(kind) << ')'; }
inline void PrintTo(TransportError::Code code, std::ostream* os) { *os << "TransportError::Code(" << int(code) << ')'; }
inline void PrintTo(APIFailureKind kind, std::ostream* os) { *os << "APIFailureKind(" << int(kind) << ')'; }

namespace testing {

// Hands out `current`; a forced refresh first replaces it with `refreshed`.
// Records the flag of every call.
class ScriptedTokens final : public AccessTokenProvider {
public:
    std::optional<QString> current = QStringLiteral("token-1");
    std::optional<QString> refreshed = QStringLiteral("token-2");
    bool failWithoutRefresh = false;
    bool failOnRefresh = false;
    QList<bool> calls;

    QCoro::Task<std::optional<QString>> accessToken(bool forceRefresh) override
    {
        calls.append(forceRefresh);
        if (forceRefresh ? failOnRefresh : failWithoutRefresh)
            throw std::runtime_error("sign-in unavailable");
        if (forceRefresh)
            current = refreshed;
        // A copy: QCoro moves from a non-const lvalue handed to co_return.
        const std::optional<QString> token = current;
        co_return token;
    }
};

// The outcome of a task started in the background, for tests that act while
// it runs.
template <class T>
struct Running {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::shared_ptr<Running<T>> running)
{
    try {
        running->value.emplace(co_await task);
    } catch (...) {
        running->error = std::current_exception();
    }
    running->done = true;
}

inline QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await task;
    co_return true;
}

class ClientTest : public ::testing::Test {
protected:
    // The user texts in Italian unless a test says otherwise.
    ClientTest() { loadInterfaceTexts(QLocale(QLocale::Italian)); }

    APIClient::Options options()
    {
        APIClient::Options options;
        options.clock = &clock;
        options.workspaceId = [this] {
            ++workspaceAsked;
            return workspace;
        };
        options.notices = &notices;
        return options;
    }

    template <class T>
    T run(QCoro::Task<T> task)
    {
        return talvo::testing::runToCompletion(std::move(task));
    }

    // The APIError the task fails with; a test failure when it succeeds or
    // fails otherwise.
    template <class T>
    APIError failureOf(QCoro::Task<T> task)
    {
        try {
            talvo::testing::runToCompletion(std::move(task));
        } catch (const APIError& error) {
            return error;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "altro errore: " << error.what();
            return APIError::missingAuth();
        }
        ADD_FAILURE() << "la richiesta è riuscita";
        return APIError::missingAuth();
    }

    // Starts the task and lets it run while the test goes on.
    template <class T>
    std::shared_ptr<Running<T>> start(QCoro::Task<T> task)
    {
        auto running = std::make_shared<Running<T>>();
        runInto<T>(std::move(task), running);
        return running;
    }

    talvo::testing::FakeCrmService crm;
    // After the service: its connections close before the service stops.
    talvo::testing::ObservedNetwork network;
    talvo::testing::TestClock clock;
    ScriptedTokens tokens;
    ServiceNotices notices;
    std::optional<QString> workspace;
    int workspaceAsked = 0;
    APIClient client{[this] { return crm.baseUrl(); }, tokens, network, options()};
};

} // namespace testing
} // namespace talvo::net
