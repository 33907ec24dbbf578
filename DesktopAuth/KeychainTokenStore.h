#pragma once

// The tokens in the desktop's keychain: the main item under the account
// ("kinde-tokens" in the app) and, while an item that cannot be written is
// replaced, a staging item under the account followed by ".staging", so that
// the tokens always sit in at least one readable item. load() prefers the
// main item and falls back to the staging one.

#include "DesktopAuth/SerialTurns.h"
#include "DesktopAuth/TokenStore.h"
#include "Platform/Keychain/Keychain.h"

#include <QString>

namespace talvo::auth {

class KeychainTokenStore final : public TokenStore {
public:
    static constexpr const char* defaultAccount = "kinde-tokens";
    static constexpr const char* stagingSuffix = ".staging";

    // `keychain` must outlive the store.
    KeychainTokenStore(platform::Keychain& keychain, QString service, QString account = defaultAccount);

    QCoro::Task<std::optional<TokenSet>> load() override;
    QCoro::Task<> save(TokenSet tokens) override;
    QCoro::Task<> remove() override;
    bool remembersAcrossLaunches() const override { return true; }

    const QString& service() const { return service_; }
    const QString& account() const { return account_; }
    QString stagingAccount() const { return account_ + QLatin1String(stagingSuffix); }

private:
    QCoro::Task<std::optional<TokenSet>> readItem(QString account);
    QCoro::Task<> replace(QByteArray json);

    platform::Keychain& keychain_;
    QString service_;
    QString account_;
    SerialTurns turns_;
};

// The tokens of this session only, for a desktop without a keychain: never
// written anywhere, gone when the app ends.
class SessionTokenStore final : public TokenStore {
public:
    QCoro::Task<std::optional<TokenSet>> load() override { co_return std::optional<TokenSet>(tokens_); }
    QCoro::Task<> save(TokenSet tokens) override
    {
        tokens_ = std::move(tokens);
        co_return;
    }
    QCoro::Task<> remove() override
    {
        tokens_.reset();
        co_return;
    }
    bool remembersAcrossLaunches() const override { return false; }

private:
    std::optional<TokenSet> tokens_;
};

} // namespace talvo::auth
