/*
 * Keeps a token set as one JSON item in the keychain, and reports keychain trouble in the log
 * rather than to the caller. load(), save() and remove() each take a turn from turns_ before their
 * first keychain call and hold it until they end, because one call can need several keychain
 * steps. readItem() and replace() take no turn themselves and count on the caller's. save() writes
 * the main item directly and goes through replace() only when access to that item is denied.
 */
#include "DesktopAuth/KeychainTokenStore.h"

#include "DesktopAuth/AuthLog.h"
#include "Support/Coding/Json.h"

namespace talvo::auth {

using platform::KeychainStatus;

KeychainTokenStore::KeychainTokenStore(platform::Keychain& keychain, QString service, QString account)
    : keychain_(keychain), service_(std::move(service)), account_(std::move(account))
{
}

QCoro::Task<std::optional<TokenSet>> KeychainTokenStore::readItem(QString account)
{
    const platform::KeychainResult result = co_await keychain_.read(service_, account);
    // A missing item is the normal state before the first sign-in, so it is not logged; the
    // failures below are, yet they give the caller the same empty result.
    if (result.status == KeychainStatus::itemNotFound)
        co_return std::nullopt;
    if (!result.succeeded()) {
        qCCritical(lcKeychain, "Lettura token fallita: %s", qUtf8Printable(result.describe()));
        co_return std::nullopt;
    }
    if (result.data.isEmpty()) {
        qCCritical(lcKeychain, "Lettura token: l'item non contiene dati");
        co_return std::nullopt;
    }
    try {
        co_return decodeJson<TokenSet>(result.data);
    } catch (const DecodeError&) {
        qCCritical(lcKeychain, "Token in portachiavi non decodificabili");
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<TokenSet>> KeychainTokenStore::load()
{
    // Both reads happen within this one turn. The second also runs when the main item exists but
    // is unreadable, empty or undecodable, since readItem() returns nothing in those cases too.
    const SerialTurns::Turn turn = co_await turns_.take();
    if (auto main = co_await readItem(account_))
        co_return std::move(main);
    co_return co_await readItem(stagingAccount());
}

QCoro::Task<> KeychainTokenStore::save(TokenSet tokens)
{
    // Encoding comes before any keychain call, so a failure here leaves the stored item as it was.
    QByteArray json;
    try {
        json = encodeJson(tokens);
    } catch (const EncodeError&) {
        co_return;
    }
    const SerialTurns::Turn turn = co_await turns_.take();
    const platform::KeychainResult result = co_await keychain_.write(service_, account_, json);
    if (result.succeeded())
        co_return;
    // Only a denied access leads to a replacement; after other failures the item is left alone and
    // the error logged.
    if (result.status == KeychainStatus::accessDenied) {
        qCInfo(lcKeychain, "Item dei token non accessibile (%s): lo sostituisco", qUtf8Printable(result.describe()));
        co_await replace(json);
        co_return;
    }
    qCCritical(lcKeychain, "Salvataggio token fallito: %s", qUtf8Printable(result.describe()));
}

// The new tokens go to the staging item first, so that at every step at
// least one readable item holds a token set.
QCoro::Task<> KeychainTokenStore::replace(QByteArray json)
{
    const QString staging = stagingAccount();
    co_await keychain_.remove(service_, staging);
    const platform::KeychainResult added = co_await keychain_.write(service_, staging, json);
    // The main item has not been touched yet, so giving up here costs only the new tokens.
    if (!added.succeeded()) {
        qCCritical(lcKeychain, "Sostituzione token: scrittura di appoggio fallita, item originale intatto: %s",
                   qUtf8Printable(added.describe()));
        co_return;
    }
    const platform::KeychainResult removed = co_await keychain_.remove(service_, account_);
    // An item that is already gone counts as removed, because the next step only needs its place
    // to be free.
    if (!removed.succeeded() && removed.status != KeychainStatus::itemNotFound) {
        qCCritical(lcKeychain, "Sostituzione token: rimozione dell'item non accessibile fallita: %s",
                   qUtf8Printable(removed.describe()));
        co_await keychain_.remove(service_, staging);
        co_return;
    }
    // The Secret Service cannot rename an item: the main item is written
    // afresh, and the staging copy goes only once that worked.
    const platform::KeychainResult moved = co_await keychain_.write(service_, account_, json);
    // The staging item is now the only copy and must stay: load() finds no main item and falls
    // back to it.
    if (!moved.succeeded()) {
        qCCritical(lcKeychain, "Sostituzione token interrotta: i token restano solo nell'item di appoggio: %s",
                   qUtf8Printable(moved.describe()));
        co_return;
    }
    co_await keychain_.remove(service_, staging);
}

QCoro::Task<> KeychainTokenStore::remove()
{
    const SerialTurns::Turn turn = co_await turns_.take();
    // The staging copy goes too, whatever happened to the main item.
    const QString staging = stagingAccount();
    const platform::KeychainResult main = co_await keychain_.remove(service_, account_);
    if (!main.succeeded() && main.status != KeychainStatus::itemNotFound)
        qCCritical(lcKeychain, "Cancellazione token fallita: %s", qUtf8Printable(main.describe()));
    // Usually there is no staging item, so itemNotFound is expected here and not logged.
    const platform::KeychainResult copy = co_await keychain_.remove(service_, staging);
    if (!copy.succeeded() && copy.status != KeychainStatus::itemNotFound)
        qCCritical(lcKeychain, "Cancellazione token fallita: %s", qUtf8Printable(copy.describe()));
}

} // namespace talvo::auth
