#include "engine/storage/save_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/password_cipher.h"

namespace engine {
namespace {

const nlohmann::json& NoEntries() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

nlohmann::json ParseEntries(const std::string& contents, const std::filesystem::path& path) {
  return DecodeSaveFile(contents, path.string());
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  try {
    return ReadWholeFile(path);
  } catch (const std::system_error& error) {
    throw SaveStoreError(std::string("save file cannot be read: ") + error.what());
  }
}

std::string ReadExistingFile(const std::filesystem::path& path) {
  std::optional<std::string> contents = ReadFile(path);
  if (!contents) throw SaveStoreError("file " + path.string() + " does not exist");
  return *std::move(contents);
}

SaveStore::Bytes ToBytes(const std::string& contents) {
  return SaveStore::Bytes(contents.begin(), contents.end());
}

// The background writers of the process by folder, so that a store never reads or replaces a
// file under another store's queued writes. Main thread only, as the stores are. Never freed:
// stores held by other statics are destroyed at exit, in no known order.
std::vector<std::pair<std::filesystem::path, std::weak_ptr<BackgroundFileWriter>>>& Writers() {
  static auto* all =
      new std::vector<std::pair<std::filesystem::path, std::weak_ptr<BackgroundFileWriter>>>();
  return *all;
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path folder, std::string defaultFileName)
    : folder_(std::move(folder)), defaultFileName_(std::move(defaultFileName)) {
  PathOf(defaultFileName_);  // rejects a bad name now rather than at the first save
  // A queued write of another store has its temporary file in the folder: let it land first,
  // or it would be taken for an interrupted write's leftover and removed under the writer.
  WaitForWritersOfTheFolder(nullptr);
  RemoveStaleTemporaryFiles(DefaultFilePath());
  RemoveStaleTemporaryFiles(folder_ / (defaultFileName_ + std::string(kBackupSuffix)));
}

SaveStore::~SaveStore() {
  Flush();
}

void SaveStore::WriteInBackground() {
  if (writer_) return;
  writer_ = std::make_shared<BackgroundFileWriter>();
  Writers().emplace_back(folder_.lexically_normal(), writer_);
}

void SaveStore::Flush() const {
  WaitForWritersOfTheFolder(nullptr);
  ReportBackgroundErrors();
}

void SaveStore::WaitForWritersOfTheFolder(const BackgroundFileWriter* except) const {
  auto& writers = Writers();
  std::erase_if(writers, [](const auto& entry) { return entry.second.expired(); });
  const std::filesystem::path folder = folder_.lexically_normal();
  for (const auto& [writerFolder, weak] : writers) {
    std::shared_ptr<BackgroundFileWriter> writer = weak.lock();
    if (writer && writer.get() != except && writerFolder == folder) writer->Flush();
  }
}

void SaveStore::ReportBackgroundErrors() const {
  if (!writer_) return;
  for (const std::string& error : writer_->TakeErrors()) {
    Log::Error("save file cannot be written: " + error);
  }
}

std::filesystem::path SaveStore::PathOf(std::string_view fileName) const {
  bool plain = !fileName.empty() && fileName != "." &&
               fileName.find('/') == std::string_view::npos &&
               fileName.find('\0') == std::string_view::npos &&
               fileName.find("..") == std::string_view::npos;
  if (!plain) throw SaveStoreError("not a plain file name in the save folder");
  return folder_ / std::string(fileName);
}

const nlohmann::json& SaveStore::Entries() const {
  const std::filesystem::path path = DefaultFilePath();
  if (writer_) {
    ReportBackgroundErrors();
    // Memory is ahead of the disk until the queued write lands; then the written file is the
    // cached one (after a failed write the stamps differ and the file is read again).
    if (cache_ && pendingWrite_ != 0) {
      if (writer_->Pending(path)) return cache_->entries;
      if (auto stamp = writer_->StampAfter(path, pendingWrite_)) cache_->stamp = *stamp;
      pendingWrite_ = 0;
    }
  }
  WaitForWritersOfTheFolder(writer_.get());
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    int error = errno;
    cache_.reset();
    if (error == ENOENT) return NoEntries();
    throw SaveStoreError("save file " + path.string() +
                         " cannot be read: " + std::generic_category().message(error));
  }
  FileStamp stamp{
      static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
      static_cast<std::int64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
  if (cache_ && cache_->stamp == stamp) return cache_->entries;
  cache_.reset();
  std::optional<std::string> contents = ReadFile(path);
  if (!contents) return NoEntries();  // deleted since the stat
  // Should the file change between the stat and the read, the next call sees another stamp
  // and reads it again.
  cache_ = Cache{stamp, ParseEntries(*contents, path)};
  return cache_->entries;
}

const nlohmann::json* SaveStore::FindEntry(std::string_view key) const {
  const nlohmann::json& entries = Entries();
  auto entry = entries.find(key);
  return entry == entries.end() ? nullptr : &*entry;
}

void SaveStore::SaveAll(const Batch& batch) {
  if (batch.empty()) return;
  nlohmann::json entries = Entries();
  for (const auto& [key, entry] : batch.entries_) {
    if (key == kSaveChecksumKey) throw SaveStoreError("the key \"$checksum\" is reserved");
    entries[key] = entry;
  }
  std::string text;
  try {
    text = EncodeSaveFile(entries);
  } catch (const nlohmann::json::exception& error) {
    // Invalid UTF-8 in a key or a string value.
    throw SaveStoreError(std::string("cannot save: ") + error.what());
  }
  if (!writer_) {
    WriteWholeFile(DefaultFilePath(), text);
    return;
  }
  try {
    std::filesystem::create_directories(folder_);
  } catch (const std::system_error& error) {
    throw SaveStoreError(std::string("save file cannot be written: ") + error.what());
  }
  cache_ = Cache{FileStamp{}, std::move(entries)};
  pendingText_ = text;
  pendingWrite_ = writer_->Write(DefaultFilePath(), std::move(text));
}

void SaveStore::WriteWholeFile(const std::filesystem::path& path, std::string_view contents) {
  Flush();
  if (path == DefaultFilePath()) cache_.reset();
  try {
    std::filesystem::create_directories(folder_);
    WriteFileAtomically(path, contents);
  } catch (const std::system_error& error) {  // filesystem_error is one too
    throw SaveStoreError(std::string("save file cannot be written: ") + error.what());
  }
}

bool SaveStore::KeyExists(std::string_view key, std::string_view fileName) const {
  const std::filesystem::path path = PathOf(fileName);
  if (path == DefaultFilePath()) return KeyExists(key);
  Flush();
  std::optional<std::string> contents = ReadFile(path);
  return contents && ParseEntries(*contents, path).contains(key);
}

bool SaveStore::FileExists(std::string_view fileName) const {
  Flush();
  std::error_code error;
  return std::filesystem::is_regular_file(PathOf(fileName), error);
}

void SaveStore::DeleteFile(std::string_view fileName) {
  const std::filesystem::path path = PathOf(fileName);
  Flush();
  if (path == DefaultFilePath()) cache_.reset();
  try {
    RemoveFileDurably(path);
  } catch (const std::system_error& error) {
    throw SaveStoreError(std::string("save file cannot be deleted: ") + error.what());
  }
}

void SaveStore::CreateBackup(std::string_view fileName) {
  const std::filesystem::path path = PathOf(fileName);
  const std::filesystem::path backup = PathOf(std::string(fileName) + std::string(kBackupSuffix));
  if (!writer_) {
    WriteWholeFile(backup, ReadExistingFile(path));
    return;
  }
  // The copy is of the file as it will be once the writes before it have landed.
  std::string contents;
  if (path == DefaultFilePath() && writer_->Pending(path)) {
    contents = pendingText_;
  } else {
    Flush();
    contents = ReadExistingFile(path);
  }
  writer_->Write(backup, std::move(contents));
}

bool SaveStore::RestoreBackup(std::string_view fileName) {
  const std::filesystem::path path = PathOf(fileName);
  const std::filesystem::path backup = PathOf(std::string(fileName) + std::string(kBackupSuffix));
  Flush();
  std::optional<std::string> copy = ReadFile(backup);
  if (!copy) return false;
  // Written through, so the file keeps its mode and a link to it stays a link; should this be
  // cut short, the copy is still there to be restored again.
  WriteWholeFile(path, *copy);
  try {
    RemoveFileDurably(backup);
  } catch (const std::system_error& error) {
    throw SaveStoreError(std::string("the restored backup cannot be removed: ") + error.what());
  }
  return true;
}

SaveStore::Bytes SaveStore::LoadRawBytes(std::string_view fileName) const {
  Flush();
  return ToBytes(ReadExistingFile(PathOf(fileName)));
}

SaveStore::Bytes SaveStore::LoadRawBytesDecrypted(std::string_view fileName,
                                                  std::string_view password) const {
  const std::filesystem::path path = PathOf(fileName);
  if (password.empty()) throw SaveStoreError("no password configured to decrypt " + path.string());
  Bytes file = LoadRawBytes(fileName);
  std::optional<Bytes> plain = DecryptWithPassword(file, password);
  if (!plain) {
    throw SaveStoreError("file " + path.string() +
                         " cannot be decrypted: wrong password or damaged file");
  }
  return *std::move(plain);
}

void SaveStore::SaveRawBytes(std::span<const std::uint8_t> bytes) {
  WriteWholeFile(DefaultFilePath(),
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SaveStore::CheckReadable(std::span<const std::uint8_t> bytes) {
  const nlohmann::json entries = ParseEntries(
      std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "(raw bytes)");
  for (const auto& [key, entry] : entries.items()) {
    if (EntryTypeName(entry).empty() || !entry.contains("value")) {
      throw SaveStoreError("the entry \"" + key + "\" is malformed");
    }
  }
}

void SaveStore::ThrowUnreadableEntry(std::string_view key, const nlohmann::json& entry,
                                     std::string_view wantedType) const {
  std::string_view storedType = EntryTypeName(entry);
  std::string reason = storedType.empty() ? "the entry is malformed"
                       : storedType == wantedType
                           ? "the stored value is not a valid " + std::string(wantedType)
                           : "it holds a " + std::string(storedType);
  throw SaveStoreError("key \"" + std::string(key) + "\" in " + DefaultFilePath().string() +
                       " cannot be read as " + std::string(wantedType) + ": " + reason);
}

}  // namespace engine
