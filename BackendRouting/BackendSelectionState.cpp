#include "BackendRouting/BackendSelectionState.h"

#include "Support/Coding/Json.h"

namespace talvo::routing {

std::optional<QByteArray> BackendSelectionRecord::encoded() const
{
    try {
        return encodeJson(*this);
    } catch (const EncodeError&) {
        return std::nullopt;
    }
}

bool BackendSelectionRecord::isReadable(const QByteArray& data)
{
    try {
        decodeJson<BackendSelectionRecord>(data);
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

std::optional<BackendSelectionRecord> BackendSelectionRecord::decode(const std::optional<QByteArray>& data,
                                                                     const std::optional<QString>& subject)
{
    if (!data || !subject || subject->isEmpty())
        return std::nullopt;
    BackendSelectionRecord record;
    try {
        record = decodeJson<BackendSelectionRecord>(*data);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    if (record.subject != *subject)
        return std::nullopt;
    return record;
}

BackendSelectionState::BackendSelectionState(BackendSelectionStorage storage) : storage(std::move(storage)) {}

std::optional<BackendKind> BackendSelectionState::storedBackend(const QString& subject) const
{
    const auto record =
        BackendSelectionRecord::decode(storage.load ? storage.load() : std::optional<QByteArray>(), subject);
    if (!record)
        return std::nullopt;
    return record->backend;
}

bool BackendSelectionState::apply(BackendKind target, bool applyNow)
{
    if (applyNow) {
        pending.reset();
        if (target == selected)
            return false;
        selected = target;
        return true;
    }
    pending = target != selected ? std::optional<BackendKind>(target) : std::nullopt;
    return false;
}

bool BackendSelectionState::restore(const QString& subject, bool applyNow)
{
    return apply(storedBackend(subject).value_or(BackendKind::legacy), applyNow);
}

bool BackendSelectionState::record(BackendKind backend, const QString& subject, Date checkedAt, bool applyNow)
{
    if (storage.save)
        storage.save(BackendSelectionRecord{subject, backend, checkedAt}.encoded());
    return apply(backend, applyNow);
}

bool BackendSelectionState::reset(bool applyNow)
{
    if (storage.save)
        storage.save(std::nullopt);
    return apply(BackendKind::legacy, applyNow);
}

bool BackendSelectionState::applyPending()
{
    if (!pending)
        return false;
    const BackendKind target = *std::exchange(pending, std::nullopt);
    if (target == selected)
        return false;
    selected = target;
    return true;
}

} // namespace talvo::routing

TALVO_DEFINE_JSON_CODEC(talvo::routing::BackendSelectionRecord)
