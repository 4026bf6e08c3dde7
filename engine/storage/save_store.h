#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/background_file_writer.h"
#include "engine/storage/save_file_format.h"
#include "engine/storage/typed_value.h"

namespace engine {

// The key-value save store: typed values under string keys in one default file in a folder
// (normally the data folder). The file is one readable JSON object mapping each key to
// {"type": "bool" | "int" | "float" | "string" | "record", "value": <json>}, with a checksum
// that tells a damaged file from a good one (save_file_format.h).
//
// Other files of the folder are reached by name; a name is a plain file name (no '/', no "..")
// so that no outside value can point the store elsewhere. Every write (a save, raw bytes, a
// backup, a restore, a deletion) is atomic and has reached the disk when it returns.
//
// The parsed default file is cached; the cache is dropped by the store's own whole-file
// operations and whenever the file on disk was replaced (any atomic writer, another store) or
// changed size or modification time. A missing key or file is not an error (Load returns its
// default), but a file that cannot be parsed is, for loads and saves alike, so that a damaged
// file is never overwritten with a fragment of it.
// Opening a store removes the temporary files that interrupted writes of its default file and
// that file's backup left behind. Main thread only.
class SaveStore {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr std::string_view kDefaultFileName = "SaveFile.es3";
  static constexpr std::string_view kBackupSuffix = ".bac";

  // Values for several keys, stored together by SaveAll.
  class Batch {
   public:
    template <StorableValue T>
    Batch& Save(std::string_view key, const T& value) {
      entries_.emplace_back(std::string(key), EncodeEntry(value));
      return *this;
    }
    Batch& Save(std::string_view key, const char* value) { return Save<std::string>(key, value); }
    bool empty() const { return entries_.empty(); }

   private:
    friend class SaveStore;
    std::vector<std::pair<std::string, nlohmann::json>> entries_;
  };

  explicit SaveStore(std::filesystem::path folder,
                     std::string defaultFileName = std::string(kDefaultFileName));
  // Waits for the writes still running in the background.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // From now on saves and backups are written on a thread of their own, so that no caller
  // waits for the disk: the call returns once the new state is in memory (every read sees it)
  // and queued. Each write is still atomic and the writes land in order, so a crash leaves the
  // file in the whole state of one completed call, at worst an earlier one than the last. A
  // failed background write is logged. Whole-file operations (deletion, restore, raw bytes,
  // existence) wait for the queued writes first, and so does every other store of the same
  // folder before it reads or writes anything.
  void WriteInBackground();
  // Waits until every queued write has reached the disk.
  void Flush() const;

  // Stores the value under the key, replacing what the key held; creates the folder and the
  // default file when they do not exist yet.
  template <StorableValue T>
  void Save(std::string_view key, const T& value) {
    SaveAll(Batch().Save(key, value));
  }
  void Save(std::string_view key, const char* value) { Save<std::string>(key, value); }
  // Every value of the batch in one atomic write: the file holds all of them or, after a
  // failure or a crash, none. Later values of a key replace earlier ones. The key "$checksum"
  // is the file's own and is refused.
  void SaveAll(const Batch& batch);

  // The stored value, or the default when the key or the file is absent. Throws when the entry
  // is there but cannot be read as T.
  template <StorableValue T>
  T Load(std::string_view key, const T& defaultValue) const {
    const nlohmann::json* entry = FindEntry(key);
    if (!entry) return defaultValue;
    std::optional<T> value = DecodeEntry<T>(*entry);
    if (!value) ThrowUnreadableEntry(key, *entry, TypedValue<T>::kTypeName);
    return *std::move(value);
  }
  std::string Load(std::string_view key, const char* defaultValue) const {
    return Load<std::string>(key, defaultValue);
  }

  // Whether the default file, or the named file, holds the key (false when there is no file).
  bool KeyExists(std::string_view key) const { return FindEntry(key) != nullptr; }
  bool KeyExists(std::string_view key, std::string_view fileName) const;

  bool FileExists() const { return FileExists(defaultFileName_); }
  bool FileExists(std::string_view fileName) const;

  // Removes the whole file with all its keys; a missing file is no error.
  void DeleteFile() { DeleteFile(defaultFileName_); }
  void DeleteFile(std::string_view fileName);

  // Copies the named file to its name with ".bac" appended, replacing an older copy. Throws when
  // the file does not exist.
  void CreateBackup(std::string_view fileName);
  // Puts the ".bac" copy in place of the named file (its content replaces the file's atomically,
  // then the copy is removed) and reports true; false, changing nothing, when there is no copy.
  bool RestoreBackup(std::string_view fileName);

  // The named file's bytes as they are; throws when it does not exist.
  Bytes LoadRawBytes(std::string_view fileName) const;
  // The named file's bytes decrypted under the password (the format is described in
  // password_cipher.h). Throws on a missing file, an empty password, a wrong password or a
  // damaged file. The password is never logged or kept.
  Bytes LoadRawBytesDecrypted(std::string_view fileName, std::string_view password) const;
  // The bytes become the whole default file, unchanged.
  void SaveRawBytes(std::span<const std::uint8_t> bytes);
  // Throws, saying why, unless the bytes are a save file this store can read: a check to make
  // before raw bytes from outside replace a good file.
  static void CheckReadable(std::span<const std::uint8_t> bytes);

  const std::filesystem::path& Folder() const { return folder_; }
  const std::string& DefaultFileName() const { return defaultFileName_; }
  std::filesystem::path DefaultFilePath() const { return folder_ / defaultFileName_; }

 private:
  // What identifies one version of the file on disk; atomic replacement always changes it.
  using FileStamp = BackgroundFileWriter::FileStamp;
  struct Cache {
    FileStamp stamp;
    nlohmann::json entries;
  };

  // The path of a plain file name in the folder; throws for anything else.
  std::filesystem::path PathOf(std::string_view fileName) const;
  // The default file's entries (an empty object when there is no file), from the cache when the
  // file on disk is the one cached.
  const nlohmann::json& Entries() const;
  const nlohmann::json* FindEntry(std::string_view key) const;
  void WriteWholeFile(const std::filesystem::path& path, std::string_view contents);
  [[noreturn]] void ThrowUnreadableEntry(std::string_view key, const nlohmann::json& entry,
                                         std::string_view wantedType) const;

  void ReportBackgroundErrors() const;
  // Waits for the background writes of every store of the folder but `except`.
  void WaitForWritersOfTheFolder(const BackgroundFileWriter* except) const;

  std::filesystem::path folder_;
  std::string defaultFileName_;
  mutable std::optional<Cache> cache_;
  std::shared_ptr<BackgroundFileWriter> writer_;
  // The last background write of the default file, while its stamp is not yet in the cache.
  mutable std::uint64_t pendingWrite_ = 0;
  std::string pendingText_;
};

}  // namespace engine
