/*
 * Keeps items in a map and handles read, write and remove in the same order: record the call, use
 * up a scripted failure if one matches, and only then touch the items. No operation awaits
 * anything, and a QCoro::Task starts running when it is called, so the result is ready when the
 * call returns.
 */
#pragma once

// A keychain for tests: items in memory, every call recorded, and failures
// scripted per operation and account, so that a test can break a multi-step
// change between any two of its steps.

#include "Platform/Keychain/Keychain.h"

#include <QList>
#include <QMap>

#include <optional>
#include <utility>

namespace talvo::platform::testing {

class FakeKeychain final : public Keychain {
public:
    enum class Operation { read, write, remove };

    struct Call {
        Operation operation;
        QString account;
    };

    // Items by (service, account).
    QMap<std::pair<QString, QString>, QByteArray> items;
    // Includes calls that failed by script; the service is not recorded.
    QList<Call> calls;

    // The next `times` calls of the operation on the account answer `status`
    // and change nothing.
    void failNext(Operation operation, const QString& account, KeychainStatus status, int times = 1)
    {
        // Entries queue up: two for the same operation and account are used one after the other,
        // in the order they were added.
        failures_.append({operation, account, status, times});
    }

    // For a test's own checks: adds nothing to calls and uses up no scripted failure.
    std::optional<QByteArray> item(const QString& service, const QString& account) const
    {
        const auto it = items.constFind({service, account});
        if (it == items.constEnd())
            return std::nullopt;
        return *it;
    }

    QCoro::Task<KeychainResult> read(QString service, QString account) override
    {
        calls.append({Operation::read, account});
        if (auto failure = takeFailure(Operation::read, account))
            co_return KeychainResult(*failure);
        const auto it = items.constFind(std::make_pair(service, account));
        if (it == items.constEnd())
            co_return notFound();
        co_return found(*it);
    }

    QCoro::Task<KeychainResult> write(QString service, QString account, QByteArray data) override
    {
        calls.append({Operation::write, account});
        if (auto failure = takeFailure(Operation::write, account))
            co_return KeychainResult(*failure);
        // Replaces the data of an item that already exists.
        items.insert(std::make_pair(service, account), data);
        co_return succeeded();
    }

    QCoro::Task<KeychainResult> remove(QString service, QString account) override
    {
        calls.append({Operation::remove, account});
        if (auto failure = takeFailure(Operation::remove, account))
            co_return KeychainResult(*failure);
        // QMap::remove returns how many entries went, so 0 means there was no such item.
        if (items.remove(std::make_pair(service, account)) == 0)
            co_return notFound();
        co_return succeeded();
    }

private:
    static KeychainResult notFound()
    {
        KeychainResult result;
        result.status = KeychainStatus::itemNotFound;
        result.code = 1;
        result.message = QStringLiteral("Entry not found");
        return result;
    }
    static KeychainResult found(const QByteArray& data)
    {
        KeychainResult result;
        result.data = data;
        return result;
    }
    static KeychainResult succeeded() { return KeychainResult(); }

    struct Failure {
        Operation operation;
        QString account;
        KeychainStatus status;
        int times;
    };

    // Takes the oldest matching entry, whatever the service. With times 2, the first call leaves 1
    // and the second reaches 0 and removes the entry, so a third goes through.
    std::optional<KeychainResult> takeFailure(Operation operation, const QString& account)
    {
        for (qsizetype i = 0; i < failures_.size(); ++i) {
            Failure& f = failures_[i];
            if (f.operation != operation || f.account != account)
                continue;
            // Copied before removeAt, which leaves f dangling.
            const KeychainStatus status = f.status;
            if (--f.times <= 0)
                failures_.removeAt(i);
            return KeychainResult{status, 99, QStringLiteral("scripted failure"), {}};
        }
        return std::nullopt;
    }

    QList<Failure> failures_;
};

} // namespace talvo::platform::testing
