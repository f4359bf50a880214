/*
 * Keeps typed values in a memory map and writes the changed ones to a database file in batches.
 * Setters and deletes go through Put, which marks the slot dirty and queues its key; Commit sends
 * the queued keys in one database transaction and forgets them only once that succeeds. Save, the
 * end of an outermost Transaction and the LateUpdate handler all lead to Commit. Because reads use
 * the map alone, they work the same with no file open or while saves fail.
 */
#include "engine/storage/DeviceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteStoreFile.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

// The handler captures `this`, so the destructor has to remove it before the store goes away.
DeviceStore::DeviceStore(MainLoop& loop)
    : m_Loop(loop), m_FlushHandler(loop.AddPhaseHandler(FramePhase::LateUpdate, [this] { FlushWhenDue(); })) {
}

DeviceStore::~DeviceStore() {
    m_Loop.RemovePhaseHandler(m_FlushHandler);
    Close();
}

// Reports a file that can be read but not written as false too, since OpenOrFail then returns
// normally but leaves m_File null. The logic_error for opening inside a transaction is not caught
// here and reaches the caller.
bool DeviceStore::Open(const std::filesystem::path& file) {
    try {
        OpenOrFail(file);
        return IsPersistent();
    } catch (const std::runtime_error& error) {
        Log::Error("DeviceStore: " + std::string(error.what()) +
                   "; the game carries on with an in-memory store and leaves that file as it is");
        return false;
    }
}

void DeviceStore::OpenOrFail(const std::filesystem::path& file) {
    if (m_TransactionDepth > 0)
        throw std::logic_error("DeviceStore: a file cannot be opened inside a transaction");
    // Saves pending changes to the old file first. Whatever could not be saved stays dirty and is
    // carried into the new file below. From here until the end the work is done in locals, so a
    // throw leaves the store without a file but with its values intact.
    Close();
    std::unique_ptr<SqliteStoreFile> opened;
    std::vector<std::pair<std::string, StoredValue>> rows;
    std::optional<std::string> notWritable;
    try {
        try {
            opened = std::make_unique<SqliteStoreFile>(file);
            rows = opened->ReadAll();
        } catch (const SqliteStoreFile::NotWritable& error) {
            // What the player kept is still theirs to play with, even where nothing more can be kept.
            notWritable = error.what();
            rows = SqliteStoreFile::ReadWithoutWriting(file);
        }
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot use the store \"" + file.string() + "\" (" + error.what() + ")");
    }
    if (notWritable)
        Log::Error("DeviceStore: \"" + file.string() + "\" cannot be written (" + *notWritable +
                   "); the game plays with what it holds, and this session's progress will not be kept");

    // The file's values, then this session's unsaved changes on top of them.
    Map loaded;
    // With coins=5 and name="a" in the file and an unsaved coins=7 in memory, the result is
    // coins=7, still dirty, and name="a". After a DeleteAll the rows are skipped, and m_Cleared
    // stays set so that the next commit removes them from the file as well.
    if (!m_Cleared)
        for (auto& [key, value] : rows)
            loaded.insert_or_assign(std::move(key), Slot{std::move(value), false});
    // A queued key has a slot in m_Values, even when it was deleted, so the lookup cannot miss.
    // Moving the whole slot keeps its dirty flag and an empty value that marks a deletion. Clean
    // values from before are dropped with the old map.
    for (const std::string& key : m_Dirty)
        loaded.insert_or_assign(key, std::move(m_Values.find(key)->second));
    m_Values = std::move(loaded);
    m_File = std::move(opened);
    m_Path = file;
    m_ReadOnly = notWritable.has_value();
    m_SaveFailing = false;
}

void DeviceStore::Close() {
    m_ReadOnly = false;
    if (!m_File)
        return;
    Save();
    m_File.reset();
}

// A slot with an empty value is a deletion waiting for its commit and reads as a missing key.
const StoredValue* DeviceStore::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    return it == m_Values.end() || !it->second.value ? nullptr : &*it->second.value;
}

std::int32_t DeviceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const StoredValue* value = Find(key);
    const auto* stored = value ? std::get_if<std::int32_t>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

// Types must match exactly, with no conversion: a key stored as the int 3 gives defaultValue here.
float DeviceStore::GetFloat(std::string_view key, float defaultValue) const {
    const StoredValue* value = Find(key);
    const auto* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string DeviceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const StoredValue* value = Find(key);
    const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

void DeviceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

void DeviceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void DeviceStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

bool DeviceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void DeviceStore::DeleteKey(std::string_view key) {
    // Memory holds everything the file does, so a key missing here is missing there too.
    if (HasKey(key))
        Put(key, std::nullopt);
}

void DeviceStore::DeleteAll() {
    // Comes before the state changes, because MarkChanged sets the time only while nothing is
    // unsaved yet.
    MarkChanged();
    m_Values.clear();
    m_Dirty.clear();
    m_Cleared = true;
}

void DeviceStore::Put(std::string_view key, std::optional<StoredValue> value) {
    MarkChanged();
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        it = m_Values.emplace(std::string(key), Slot{}).first;
    it->second.value = std::move(value);
    // The flag keeps a key from being queued twice: setting "a" to 1 and then 2 leaves one entry,
    // and the commit writes 2.
    if (!it->second.dirty) {
        it->second.dirty = true;
        m_Dirty.push_back(it->first);
    }
}

// Only the first unsaved change sets the time, so later ones cannot postpone the flush: changes at
// 10.0 and 10.6 are both due at 11.0.
void DeviceStore::MarkChanged() {
    if (!HasUnsavedChanges())
        m_FirstUnsavedAt = Now();
}

bool DeviceStore::Save() {
    if (m_TransactionDepth > 0)
        return false;
    return Commit();
}

bool DeviceStore::Commit() {
    m_SaveDue = false;
    if (!m_File)
        return false;
    if (!HasUnsavedChanges())
        return true;
    try {
        m_File->Begin();
        // Must precede the puts, or it would wipe keys set again after DeleteAll.
        if (m_Cleared)
            m_File->RemoveAll();
        for (const std::string& key : m_Dirty) {
            const Slot& slot = m_Values.find(key)->second;
            if (slot.value)
                m_File->Put(key, *slot.value);
            else
                m_File->Remove(key);
        }
        m_File->Commit();
    } catch (const std::exception& error) {
        // m_Dirty, the dirty flags and m_Cleared are still untouched, so the next try sends the
        // same changes again.
        m_File->Rollback();
        m_RetryAt = Now() + RetrySeconds;
        if (!m_SaveFailing)
            Log::Error("DeviceStore: cannot save to \"" + m_Path.string() + "\" (" + error.what() +
                       "); the changes are kept in memory and saving is retried every few seconds");
        m_SaveFailing = true;
        m_SaveError = error.what();
        return false;
    }
    if (m_SaveFailing)
        Log::Info("DeviceStore: saving to \"" + m_Path.string() + "\" works again");
    m_SaveFailing = false;
    // Runs only after the file has committed. Deleted slots can go now, as their rows are gone
    // too.
    for (const std::string& key : m_Dirty) {
        auto it = m_Values.find(key);
        if (it->second.value)
            it->second.dirty = false;
        else
            m_Values.erase(it);
    }
    m_Dirty.clear();
    m_Cleared = false;
    return true;
}

void DeviceStore::Transaction(const std::function<void()>& changes) {
    // A nested call takes no snapshot of its own: if the outer function catches its exception, the
    // nested changes made so far stay.
    if (m_TransactionDepth > 0) {
        changes();
        return;
    }
    // A copy of the whole store: it holds a few dozen keys, and the copy makes the undo
    // obviously complete.
    Map values = m_Values;
    std::vector<std::string> dirty = m_Dirty;
    bool cleared = m_Cleared;
    double firstUnsavedAt = m_FirstUnsavedAt;
    ++m_TransactionDepth;
    try {
        changes();
    } catch (...) {
        --m_TransactionDepth;
        m_Values = std::move(values);
        m_Dirty = std::move(dirty);
        m_Cleared = cleared;
        m_FirstUnsavedAt = firstUnsavedAt;
        throw;
    }
    --m_TransactionDepth;
    // The depth is back to 0 here. A refused commit does not throw or undo anything; the changes
    // stay queued for the retry.
    Commit();
}

// After a refusal at 20.0 the next try here comes at 23.0, whereas an explicit Save() tries at
// once.
void DeviceStore::FlushWhenDue() {
    if (!m_File || m_TransactionDepth > 0 || !HasUnsavedChanges())
        return;
    // While the disk refuses, neither SaveThisFrame nor new changes make it try sooner.
    const bool due =
        m_SaveFailing ? Now() >= m_RetryAt : m_SaveDue || Now() >= m_FirstUnsavedAt + FlushSeconds;
    if (due)
        Commit();
}

double DeviceStore::Now() const {
    return m_Loop.Clock().RealtimeSinceStartup();
}

} // namespace Engine
