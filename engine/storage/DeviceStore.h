#pragma once

#include "engine/core/MainLoop.h"
#include "engine/storage/StoredValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class SqliteStoreFile;

// The device key-value store (per-loop service): named keys holding a 32-bit int, a 32-bit
// float or a string. Reads come from memory; a missing key, or one holding another type,
// reads as the caller's default. It lives in memory until the app calls Open(file).
//
// When changes reach the disk: a set needs no explicit save. Save() commits every change so
// far; besides, the loop saves by itself FlushSeconds of real time after the first unsaved
// change (at the end of the frame after SaveThisFrame()), and Close() and the end of the
// loop save what is left. A kill at any moment keeps
// everything committed before it and leaves a readable file.
//
// A file that cannot be used (not a database, damaged) gives one error in the log and the store
// carries on in memory; one that can be read but not written (a read-only file, folder or
// disk) is read, said once in the log, and the store carries on in memory with what it held.
// A save the disk refuses (a full disk) is said once and retried every RetrySeconds. The file
// is never deleted or overwritten. Main thread only.
class DeviceStore {
public:
    static constexpr double FlushSeconds = 1.0;
    // The pause between tries while the disk refuses saves.
    static constexpr double RetrySeconds = 3.0;

    explicit DeviceStore(MainLoop& loop);
    ~DeviceStore();
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    // Keeps the store in `file` from now on (creating it, owner-only, when missing) and loads
    // it; changes not yet saved stay on top of what the file holds. Closes any file open
    // before. Returns whether the file is in use for saving; on failure the error is logged
    // and the store stays in memory.
    bool Open(const std::filesystem::path& file);
    // The same, for a caller that cannot carry on without the file: throws
    // std::runtime_error naming the file and why it cannot be used (the store then stays in
    // memory). A file that can only be read is no such failure: see IsReadOnly.
    void OpenOrFail(const std::filesystem::path& file);
    // Saves and lets go of the file; the values stay readable in memory.
    void Close();
    bool IsPersistent() const { return m_File != nullptr; }
    // The file given to Open could be read but not written: its values are in memory, and
    // nothing of this session will reach it.
    bool IsReadOnly() const { return m_ReadOnly; }
    // The last save was refused by the disk; SaveError() says why.
    bool IsSaveFailing() const { return m_SaveFailing; }
    const std::string& SaveError() const { return m_SaveError; }
    const std::filesystem::path& Path() const { return m_Path; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change so far. Returns whether they are all on disk now: false without a
    // file, inside Transaction (the commit waits for its end), or when the disk refused them
    // (logged once until a save works again; they stay in memory and the next save retries).
    bool Save();
    bool HasUnsavedChanges() const { return m_Cleared || !m_Dirty.empty(); }
    // Has the loop save every change so far at the end of this frame (in its late update)
    // instead of FlushSeconds later: for values a kill must not take back. Many calls in one
    // frame make one commit; inside Transaction the commit is the transaction's own.
    void SaveThisFrame() { m_SaveDue = true; }

    // Runs `changes` as one all-or-nothing step: its changes are committed together when it
    // returns (a Save() inside waits for that), and if it throws they are all undone, in
    // memory too, before the exception goes on. Nested calls join the outer one.
    void Transaction(const std::function<void()>& changes);

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Slot {
        std::optional<StoredValue> value; // empty: deleted, still to be removed from the file
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Slot, StringHash, std::equal_to<>>;

    const StoredValue* Find(std::string_view key) const;
    void Put(std::string_view key, std::optional<StoredValue> value);
    void MarkChanged();
    bool Commit();
    void FlushWhenDue();
    double Now() const;

    MainLoop& m_Loop;
    MainLoop::HandlerId m_FlushHandler;
    std::unique_ptr<SqliteStoreFile> m_File;
    std::filesystem::path m_Path;
    Map m_Values;
    // Keys changed since the last save, each once, in order of first change.
    std::vector<std::string> m_Dirty;
    // DeleteAll() since the last save: the file's rows all go first.
    bool m_Cleared = false;
    double m_FirstUnsavedAt = 0;
    bool m_ReadOnly = false;
    bool m_SaveFailing = false;
    std::string m_SaveError;
    double m_RetryAt = 0;
    bool m_SaveDue = false;
    int m_TransactionDepth = 0;
};

} // namespace Engine
