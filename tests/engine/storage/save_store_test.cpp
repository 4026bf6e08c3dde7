/*
 * Tests SaveStore with immediate writes, along with the encoding of its files. The fixture gives
 * each test an empty folder and a store on it; many tests then write files by hand, or open a
 * second store, to separate what is on disk from what the first store remembers. The contract
 * running through them is that absent data gives the default, while damaged data throws
 * SaveStoreError and stays on disk untouched. Other groups cover backups, raw bytes, the older
 * encrypted format, file names and failed writes.
 */
#include "engine/storage/save_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "engine/storage/test_cipher.h"

namespace engine {
namespace {

using storage_testing::EncryptForTest;
using storage_testing::FileSizeLimit;
using storage_testing::ReadText;
using storage_testing::TempFolder;
using storage_testing::WriteText;
using ::testing::ElementsAre;

// A whole record as the game stores one, with a nested list.
struct Sample {
  std::string guid;
  int number = 0;
  bool solved = false;
  std::vector<float> times;
  // Compares member by member, so one comparison covers the whole record. A NaN among the times
  // would make a record unequal to itself.
  bool operator==(const Sample&) const = default;
};

// The JSON library finds this pair of functions by argument lookup, so they must stay in the same
// namespace as Sample.
void to_json(nlohmann::json& json, const Sample& sample) {
  json = {{"guid", sample.guid},
          {"number", sample.number},
          {"solved", sample.solved},
          {"times", sample.times}};
}

// `at` throws when a field is missing, which is what makes an incomplete record fail to load
// instead of coming back half filled.
void from_json(const nlohmann::json& json, Sample& sample) {
  json.at("guid").get_to(sample.guid);
  json.at("number").get_to(sample.number);
  json.at("solved").get_to(sample.solved);
  json.at("times").get_to(sample.times);
}

// Must match the name a SaveStore uses when it is given a folder alone, since tests mix this
// constant with calls that leave the name out.
constexpr std::string_view kFile = "SaveFile.es3";

class SaveStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path DefaultFile() const { return folder_ / kFile; }

  // Declared before the store, which is built from its path and has to be destroyed before it.
  TempFolder folder_;
  SaveStore store_{folder_.path()};
};

TEST_F(SaveStoreTest, EveryValueTypeRoundTripsThroughTheFile) {
  const Sample record{"4f1c", 7, true, {0.5f, 12.25f}};
  store_.Save("yes", true);
  store_.Save("no", false);
  store_.Save("zero", 0);
  store_.Save("lowest", std::numeric_limits<int>::min());
  store_.Save("highest", std::numeric_limits<int>::max());
  store_.Save("tenth", 0.1f);
  // Negative zero equals zero under ==, so the check below looks at the sign bit instead.
  store_.Save("negativeZero", -0.0f);
  store_.Save("tiny", std::numeric_limits<float>::denorm_min());
  store_.Save("largest", std::numeric_limits<float>::max());
  store_.Save("mostNegative", std::numeric_limits<float>::lowest());
  // JSON has no literal for infinity or NaN, so these two need a representation of their own in
  // the file.
  store_.Save("infinite", -std::numeric_limits<float>::infinity());
  store_.Save("notANumber", std::numeric_limits<float>::quiet_NaN());
  store_.Save("text", "Ação – 王");
  store_.Save("empty", std::string());
  store_.Save("record", record);

  // A second store reads the file itself, not the first one's cache.
  SaveStore reader(folder_.path());
  // The defaults below differ from the stored values, so a key that went missing fails the test
  // instead of passing by luck.
  EXPECT_TRUE(reader.Load("yes", false));
  EXPECT_FALSE(reader.Load("no", true));
  EXPECT_EQ(reader.Load("zero", 5), 0);
  EXPECT_EQ(reader.Load("lowest", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(reader.Load("highest", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(reader.Load("tenth", 0.0f), 0.1f);
  EXPECT_TRUE(std::signbit(reader.Load("negativeZero", 1.0f)));
  EXPECT_EQ(reader.Load("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(reader.Load("largest", 0.0f), std::numeric_limits<float>::max());
  EXPECT_EQ(reader.Load("mostNegative", 0.0f), std::numeric_limits<float>::lowest());
  EXPECT_EQ(reader.Load("infinite", 0.0f), -std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so a plain comparison could not pass.
  EXPECT_TRUE(std::isnan(reader.Load("notANumber", 0.0f)));
  EXPECT_EQ(reader.Load("text", ""), "Ação – 王");
  EXPECT_EQ(reader.Load("empty", "x"), "");
  EXPECT_EQ(reader.Load("record", Sample{}), record);
}

TEST_F(SaveStoreTest, FileIsOneJsonObjectOfTypedEntries) {
  store_.Save("count", 3);
  store_.Save("record", Sample{"g", 1, false, {}});
  nlohmann::json file = nlohmann::json::parse(ReadText(DefaultFile()));
  // An entry stores its type name beside the value, which lets a later load refuse a value of
  // another type.
  EXPECT_EQ(file["count"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
  // "record" is here both the key chosen by the test and the type name the store gives a struct.
  EXPECT_EQ(file["record"]["type"], "record");
  EXPECT_EQ(file["record"]["value"]["guid"], "g");
}

TEST_F(SaveStoreTest, LoadGivesTheDefaultWhenTheKeyOrTheFileIsAbsent) {
  const Sample fallback{"default", 2, false, {1.0f}};
  EXPECT_FALSE(store_.FileExists());
  EXPECT_EQ(store_.Load("missing", 42), 42);
  EXPECT_EQ(store_.Load("missing", fallback), fallback);
  EXPECT_FALSE(store_.KeyExists("missing"));
  EXPECT_FALSE(store_.FileExists()) << "a load must not create the file";

  store_.Save("other", 1);
  EXPECT_EQ(store_.Load("missing", "fallback"), "fallback");
  EXPECT_FALSE(store_.KeyExists("missing"));
  EXPECT_TRUE(store_.KeyExists("other"));
}

TEST_F(SaveStoreTest, SaveReplacesTheValueAndKeepsTheOtherKeys) {
  store_.Save("a", 1);
  store_.Save("b", "two");
  // Changes the type of the key as well as its value: the whole entry is replaced, so the old int
  // type must not survive.
  store_.Save("a", "now a string");
  EXPECT_EQ(store_.Load("a", ""), "now a string");
  EXPECT_EQ(store_.Load("b", ""), "two");
}

TEST_F(SaveStoreTest, SaveCreatesMissingFolders) {
  // Two levels are missing, so creating just the last folder would not be enough.
  SaveStore nested(folder_ / "deeper" / "still");
  nested.Save("k", true);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "deeper" / "still" / kFile));
}

TEST_F(SaveStoreTest, AnEntryThatCannotBeReadMakesTheLoadThrow) {
  // Each entry is placed as the value of "key" in an otherwise valid file, so the entry alone
  // causes the failure.
  struct Case {
    const char* name;
    const char* entry;
  };
  const Case cases[] = {
      {"int asked, string stored", R"({"type": "string", "value": "3"})"},
      {"no type", R"({"value": 3})"},
      {"no value", R"({"type": "int"})"},
      {"entry not an object", R"(3)"},
      {"type name with a value of another kind", R"({"type": "int", "value": "x"})"},
      {"int out of range", R"({"type": "int", "value": 4294967296})"},
      {"fraction as int", R"({"type": "int", "value": 1.5})"},
  };
  for (const Case& c : cases) {
    WriteText(DefaultFile(), std::string(R"({"key": )") + c.entry + "}");
    // An int is asked for throughout. 4294967296 is 2 to the power 32 and would wrap to 0 in 32
    // bits; 1.5 would lose its fraction. Both must throw rather than give a changed number.
    EXPECT_THROW(store_.Load("key", 0), SaveStoreError) << c.name;
    // The key counts as present even when its entry cannot be read, so a caller can tell damage
    // from absence.
    EXPECT_TRUE(store_.KeyExists("key")) << c.name;
  }

  WriteText(DefaultFile(), R"({"key": {"type": "record", "value": {"guid": "g"}}})");
  EXPECT_THROW(store_.Load("key", Sample{}), SaveStoreError) << "record missing fields";
  WriteText(DefaultFile(), R"({"key": {"type": "float", "value": 1e300}})");
  EXPECT_THROW(store_.Load("key", 0.0f), SaveStoreError) << "float out of range";
  // Finite as a double, but above the largest float of about 3.4028235e38 by more than rounding
  // can absorb, so a plain conversion would give infinity.
  WriteText(DefaultFile(), R"({"key": {"type": "float", "value": 3.403e38}})");
  EXPECT_THROW(store_.Load("key", 0.0f), SaveStoreError) << "rounds to infinity";
  WriteText(DefaultFile(), R"({"key": {"type": "bool", "value": 1}})");
  EXPECT_THROW(store_.Load("key", false), SaveStoreError) << "number as bool";
}

TEST_F(SaveStoreTest, ADamagedFileFailsLoudlyAndIsNeverOverwritten) {
  // Cut-off JSON, an array, no bytes at all and bytes that are not text. An empty file counts as
  // damage, unlike a missing one, which gives defaults.
  for (const char* damaged : {"{\"key\": {\"type\": \"int\", \"val", "[1, 2]", "", "\xff\xfe"}) {
    WriteText(DefaultFile(), damaged);
    EXPECT_THROW(store_.Load("key", 0), SaveStoreError) << damaged;
    EXPECT_THROW(store_.KeyExists("key"), SaveStoreError) << damaged;
    // A save has to read the file first to keep the other keys. Treating the damage as an empty
    // file would replace whatever could still be rescued with this single key.
    EXPECT_THROW(store_.Save("key", 1), SaveStoreError) << damaged;
    EXPECT_EQ(ReadText(DefaultFile()), damaged);
  }
}

TEST_F(SaveStoreTest, AFileThatCannotBeOpenedFailsLoudly) {
  // A directory under the file's name makes opening fail although something is there, so the load
  // must not fall back to the default.
  std::filesystem::create_directory(DefaultFile());
  EXPECT_THROW(store_.Load("key", 0), SaveStoreError);
  EXPECT_THROW(store_.Save("key", 1), SaveStoreError);
}

TEST_F(SaveStoreTest, ReadsTheFileAgainWhenItChangedOnDisk) {
  store_.Save("key", 1);
  EXPECT_EQ(store_.Load("key", 0), 1);

  SaveStore other(folder_.path());
  other.Save("key", 2);
  // The first store has already read 1 and must notice that the file changed beneath it.
  EXPECT_EQ(store_.Load("key", 0), 2) << "written by another store";

  const std::string raw = R"({"key": {"type": "int", "value": 3}})";
  store_.SaveRawBytes(SaveStore::Bytes(raw.begin(), raw.end()));
  // Raw bytes bypass the typed entries, so values remembered from before must be dropped even
  // though the same store did the writing.
  EXPECT_EQ(store_.Load("key", 0), 3) << "raw bytes";

  store_.DeleteFile();
  EXPECT_EQ(store_.Load("key", 0), 0) << "deleted";

  store_.Save("key", 4);
  store_.CreateBackup(kFile);
  // Moves the current value on to 5, so that reading 4 after the restore can come from the copy
  // alone.
  store_.Save("key", 5);
  EXPECT_TRUE(store_.RestoreBackup(kFile));
  EXPECT_EQ(store_.Load("key", 0), 4) << "restored";
}

TEST_F(SaveStoreTest, KeyExistsLooksInTheNamedFile) {
  store_.Save("inDefault", 1);
  WriteText(folder_ / "Other.es3", R"({"inOther": {"type": "bool", "value": true}})");
  EXPECT_TRUE(store_.KeyExists("inOther", "Other.es3"));
  EXPECT_FALSE(store_.KeyExists("inDefault", "Other.es3"));
  EXPECT_TRUE(store_.KeyExists("inDefault", kFile));
  // An absent file simply holds no key, while the broken one below throws.
  EXPECT_FALSE(store_.KeyExists("inOther", "Absent.es3"));
  WriteText(folder_ / "Broken.es3", "{");
  EXPECT_THROW(store_.KeyExists("x", "Broken.es3"), SaveStoreError);
}

TEST_F(SaveStoreTest, FilesExistUntilDeleted) {
  store_.Save("k", 1);
  // The contents are no valid save file, and that does not matter: existence and deletion do not
  // depend on parsing.
  WriteText(folder_ / "Named.es3", "anything");
  EXPECT_TRUE(store_.FileExists());
  EXPECT_TRUE(store_.FileExists(kFile));
  EXPECT_TRUE(store_.FileExists("Named.es3"));
  EXPECT_FALSE(store_.FileExists("Absent.es3"));

  store_.DeleteFile("Named.es3");
  EXPECT_FALSE(store_.FileExists("Named.es3"));
  // Deleting by name must leave the default file alone, and the call without a name then removes
  // just that one.
  EXPECT_TRUE(store_.FileExists());
  store_.DeleteFile();
  EXPECT_FALSE(store_.FileExists());
  EXPECT_TRUE(folder_.Names().empty());

  EXPECT_NO_THROW(store_.DeleteFile()) << "a missing file is no error";
  EXPECT_NO_THROW(store_.DeleteFile("Absent.es3"));
}

TEST_F(SaveStoreTest, BackupCopiesTheFileAndRestoreMovesTheCopyBack) {
  store_.Save("level", 5);
  store_.CreateBackup(kFile);
  const std::filesystem::path backup = folder_ / "SaveFile.es3.bac";
  EXPECT_EQ(ReadText(backup), ReadText(DefaultFile()));
  EXPECT_EQ(store_.Load("level", 0), 5) << "the file itself stays";

  store_.Save("level", 6);
  // Level 5 was copied first and 6 now takes its place. After 7 is saved, the restore gives 6,
  // which shows the newer copy won.
  store_.CreateBackup(kFile);  // replaces the older copy
  store_.Save("level", 7);
  EXPECT_TRUE(store_.RestoreBackup(kFile));
  EXPECT_EQ(store_.Load("level", 0), 6);
  EXPECT_FALSE(std::filesystem::exists(backup)) << "the copy is moved, not copied";

  const std::string before = ReadText(DefaultFile());
  // The first restore used up the copy. A second one answers false and leaves the current file as
  // it is.
  EXPECT_FALSE(store_.RestoreBackup(kFile)) << "no copy left";
  EXPECT_EQ(ReadText(DefaultFile()), before);
}

TEST_F(SaveStoreTest, RestoreWithoutACopyChangesNothing) {
  // No copy to restore is an ordinary answer, whereas making a backup of a missing file is an
  // error in the next test.
  EXPECT_FALSE(store_.RestoreBackup(kFile));
  EXPECT_FALSE(store_.FileExists());
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(SaveStoreTest, BackupOfAMissingFileFails) {
  EXPECT_THROW(store_.CreateBackup(kFile), SaveStoreError);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(SaveStoreTest, BackupWorksOnAnyNamedFile) {
  // Neither text is JSON, so backing up and restoring must work on bytes without parsing them.
  WriteText(folder_ / "Other.es3", "old bytes");
  store_.CreateBackup("Other.es3");
  WriteText(folder_ / "Other.es3", "new bytes");
  EXPECT_TRUE(store_.RestoreBackup("Other.es3"));
  EXPECT_EQ(ReadText(folder_ / "Other.es3"), "old bytes");
}

TEST_F(SaveStoreTest, RawBytesAreWrittenAndReadUnchanged) {
  // The zero bytes would cut the data short if it were handled as a C string, and 0xff and 0x80
  // are not valid text.
  const SaveStore::Bytes bytes{0x00, 0xff, 0x7b, 0x0a, 0x00, 0x80};
  store_.SaveRawBytes(bytes);
  EXPECT_EQ(store_.LoadRawBytes(kFile), bytes);
  EXPECT_THROW(store_.Load("k", 0), SaveStoreError) << "not a store file now";

  // Writing no bytes still makes a file, which reads back empty. An absent file throws instead.
  store_.SaveRawBytes({});
  EXPECT_TRUE(store_.LoadRawBytes(kFile).empty());
  EXPECT_THROW(store_.LoadRawBytes("Absent.es3"), SaveStoreError);
}

TEST_F(SaveStoreTest, DecryptsTheOlderEncryptedFormat) {
  const std::array<std::uint8_t, 16> iv{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const std::string content = R"({"lastSolvedLevelEasy": {"type": "int", "value": 9}})";
  const SaveStore::Bytes plain(content.begin(), content.end());
  const auto file = EncryptForTest(plain, "Abc123Def456", iv);
  WriteText(folder_ / "Old.es3", std::string(file.begin(), file.end()));
  // The result must equal the content exactly, with neither the IV in front nor the padding behind
  // it.
  EXPECT_EQ(store_.LoadRawBytesDecrypted("Old.es3", "Abc123Def456"), plain);
  EXPECT_TRUE(store_.FileExists("Old.es3")) << "reading does not move the file";

  // Empty content is one block of padding.
  const auto empty = EncryptForTest({}, "Abc123Def456", iv);
  WriteText(folder_ / "Empty.es3", std::string(empty.begin(), empty.end()));
  EXPECT_TRUE(store_.LoadRawBytesDecrypted("Empty.es3", "Abc123Def456").empty());
}

// Both formats pinned to bytes made by other tools (Python's hashlib, the openssl command), so
// that a change of crypto library cannot drift away from the files players already have.
TEST_F(SaveStoreTest, BothFormatsMatchBytesMadeByOtherTools) {
  EXPECT_EQ(EncodeSaveFile(nlohmann::json::object()),
            R"({"$checksum":"44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a"})");
  // The checksum member comes first, on the line of the opening brace, and the entries follow with
  // two spaces of indentation. The comparison is by exact bytes, so a change in spacing or order
  // fails here.
  EXPECT_EQ(EncodeSaveFile({{"level", {{"type", "int"}, {"value", 4}}}}),
            "{\"$checksum\":\"6a652ce5206064712c6e98a98d248a67a97f0c2f74a6ee1f0eac5fd21e6dcc97\","
            "\n  \"level\": {\n    \"type\": \"int\",\n    \"value\": 4\n  }\n}");

  // The IV is the bytes 1 to 16, the password "Abc123Def456"; 52 bytes of content, 12 of padding.
  const std::string_view hex =
      "0102030405060708090a0b0c0d0e0f10a405dc41615fdbf6cfc21947bd85ddd5b59c36e3aca1bfe1039be0b0"
      "e2c8d0d667047dd4532348c8d2f190cd9fb7e014aedbe0d6ec38edec7926b47dd3dc27e3";
  std::string file;
  // Turns two hex digits at a time into one byte, so "0a" becomes 10. The 160 digits give 80
  // bytes: 16 of IV and 64 of encrypted content.
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    file.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  WriteText(folder_ / "Old.es3", file);
  const std::string content = R"({"lastSolvedLevelEasy": {"type": "int", "value": 9}})";
  EXPECT_EQ(store_.LoadRawBytesDecrypted("Old.es3", "Abc123Def456"),
            SaveStore::Bytes(content.begin(), content.end()));
}

TEST_F(SaveStoreTest, AWrongPasswordOrADamagedEncryptedFileThrows) {
  const std::array<std::uint8_t, 16> iv{9, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7, 7, 6, 6, 6, 6};
  const std::string content = "some older save content, longer than one block";
  const auto file =
      EncryptForTest(SaveStore::Bytes(content.begin(), content.end()), "Right1234567", iv);
  auto write = [&](const std::vector<std::uint8_t>& bytes) {
    WriteText(folder_ / "Old.es3", std::string(bytes.begin(), bytes.end()));
  };

  write(file);
  // The file is intact at this point, so the password alone is the reason for the error.
  EXPECT_THROW(store_.LoadRawBytesDecrypted("Old.es3", "Wrong1234567"), SaveStoreError);
  EXPECT_THROW(store_.LoadRawBytesDecrypted("Old.es3", ""), SaveStoreError) << "no password";

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> lastByteFlipped = file;
  // The length stays right, so this damage has to be found from the decrypted bytes and not from
  // the size.
  lastByteFlipped.back() ^= 0x5a;
  // The content is 46 bytes, so the file is 16 bytes of IV and 48 of encrypted data. "IV only" is
  // refused because even empty content has a block of padding, and dropping one byte leaves 47,
  // which is not a multiple of 16.
  const Case damaged[] = {
      {"empty", {}},
      {"IV only", std::vector<std::uint8_t>(file.begin(), file.begin() + 16)},
      {"not whole blocks", std::vector<std::uint8_t>(file.begin(), file.end() - 1)},
      {"bad padding", lastByteFlipped},
  };
  for (const Case& c : damaged) {
    write(c.bytes);
    // Uses the right password, so that the damage is the cause of the error.
    EXPECT_THROW(store_.LoadRawBytesDecrypted("Old.es3", "Right1234567"), SaveStoreError) << c.name;
  }
  EXPECT_THROW(store_.LoadRawBytesDecrypted("Absent.es3", "Right1234567"), SaveStoreError);
}

TEST_F(SaveStoreTest, NamesCannotLeaveTheFolder) {
  std::filesystem::create_directory(folder_ / "inner");
  WriteText(folder_ / "inner" / "x", "secret");
  // The rule is stricter than keeping paths inside the folder: "x.." has no separator and is
  // refused too. The last name needs its explicit length, because otherwise it would end at the
  // NUL and become the ordinary name "a".
  const std::string names[] = {"",
                               ".",
                               "..",
                               "../SaveFile.es3",
                               "inner/x",
                               "/etc/passwd",
                               "a/../b",
                               "x..",
                               std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name: " + name);
    // The same rule is checked for the calls that take a file name, down to the constructor. A new
    // method with a name parameter belongs in this list.
    EXPECT_THROW(store_.FileExists(name), SaveStoreError);
    EXPECT_THROW(store_.KeyExists("k", name), SaveStoreError);
    EXPECT_THROW(store_.DeleteFile(name), SaveStoreError);
    EXPECT_THROW(store_.CreateBackup(name), SaveStoreError);
    EXPECT_THROW(store_.RestoreBackup(name), SaveStoreError);
    EXPECT_THROW(store_.LoadRawBytes(name), SaveStoreError);
    EXPECT_THROW(store_.LoadRawBytesDecrypted(name, "password1234"), SaveStoreError);
    EXPECT_THROW(SaveStore(folder_.path(), name), SaveStoreError);
  }
  // The refused calls, deletion among them, must have touched nothing, neither the inner file nor
  // the list of names.
  EXPECT_EQ(ReadText(folder_ / "inner" / "x"), "secret");
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"inner"}));
}

TEST_F(SaveStoreTest, WritesLeaveNoTemporaryFiles) {
  // Covers the three kinds of write that could leave a temporary: saves, a backup and raw bytes.
  for (int i = 0; i < 5; ++i) store_.Save("k" + std::to_string(i), i);
  store_.CreateBackup(kFile);
  store_.SaveRawBytes(SaveStore::Bytes{'{', '}'});
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"SaveFile.es3", "SaveFile.es3.bac"}));
}

TEST_F(SaveStoreTest, AFailedWriteKeepsTheOldFileAndValues) {
  store_.Save("kept", 1);
  const std::string before = ReadText(DefaultFile());
  {
    // Leaves room for eight more bytes than the file has now, far too few for either 4096-byte
    // write.
    FileSizeLimit limit(before.size() + 8);
    EXPECT_THROW(store_.Save("big", std::string(4096, 'x')), SaveStoreError);
    EXPECT_THROW(store_.SaveRawBytes(SaveStore::Bytes(4096, 'y')), SaveStoreError);
  }
  EXPECT_EQ(ReadText(DefaultFile()), before);
  EXPECT_EQ(store_.Load("kept", 0), 1);
  // Asked after the limit has ended: the refused value must not have stayed in the store's memory,
  // or the next save would write it out.
  EXPECT_FALSE(store_.KeyExists("big"));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"SaveFile.es3"}));
}

TEST_F(SaveStoreTest, AKeyWithInvalidUtf8IsRefusedAndTheFileKept) {
  store_.Save("kept", 1);
  const std::string before = ReadText(DefaultFile());
  // 0xff does not occur in UTF-8 at all, and 0xc3 below starts a character that never ends. The
  // first is in a key, the second in a value.
  EXPECT_THROW(store_.Save("bad\xff", 2), SaveStoreError);
  EXPECT_THROW(store_.Save("k", std::string("bad\xc3")), SaveStoreError);
  EXPECT_EQ(ReadText(DefaultFile()), before);
  EXPECT_FALSE(store_.KeyExists("k"));
}

// A file as the game writes one: settings and a few records.
std::string SampleFile(const TempFolder& folder) {
  // Uses a name of its own, so the default file stays free for the damaged copy the caller writes
  // later.
  SaveStore writer(folder.path(), "Sample.es3");
  SaveStore::Batch batch;
  batch.Save("showTimer", true).Save("locale", 2).Save("theme", "b3e1");
  for (int i = 0; i < 3; ++i) {
    batch.Save("guid-" + std::to_string(i), Sample{"guid-" + std::to_string(i), i, i == 1, {}});
  }
  writer.SaveAll(batch);
  return ReadText(folder / "Sample.es3");
}

TEST_F(SaveStoreTest, ABatchIsStoredWholeInOneWrite) {
  store_.Save("old", 1);
  // "a" appears twice and the later value, 3, wins. The key "old" from the earlier save must
  // survive the batch.
  store_.SaveAll(SaveStore::Batch().Save("a", 2).Save("b", true).Save("a", 3).Save("c", "x"));
  EXPECT_EQ(store_.Load("old", 0), 1);
  EXPECT_EQ(store_.Load("a", 0), 3);
  EXPECT_TRUE(store_.Load("b", false));
  EXPECT_EQ(store_.Load("c", ""), "x");
  const std::string before = ReadText(DefaultFile());
  // The first entry is fine and the second is not. The batch is refused as a whole, so "d" must
  // not reach the file.
  EXPECT_THROW(store_.SaveAll(SaveStore::Batch().Save("d", 4).Save("bad\xff", 5)), SaveStoreError);
  // The name belongs to the store's own checksum member, so it cannot be used as a key.
  EXPECT_THROW(store_.Save("$checksum", "forged"), SaveStoreError);
  EXPECT_EQ(ReadText(DefaultFile()), before) << "a refused batch stores nothing of it";
}

TEST_F(SaveStoreTest, EveryTruncationAndEveryFlippedBitIsDetected) {
  const std::string sample = SampleFile(folder_);
  // Proves the undamaged sample loads. Without this, a decoder that refused everything would pass
  // the checks below.
  ASSERT_EQ(SaveStore(folder_.path(), "Sample.es3").Load("locale", 0), 2);
  int undetected = 0;
  // Answers true when decoding throws SaveStoreError. Another kind of exception is not caught and
  // fails the test.
  const auto detected = [&](const std::string& damaged) {
    try {
      DecodeSaveFile(damaged, "sample");
      return false;
    } catch (const SaveStoreError&) {
      return true;
    }
  };
  // Runs from the empty text up to one byte short; the full length is left out because it is the
  // valid file.
  for (std::size_t length = 0; length < sample.size(); ++length) {
    if (!detected(sample.substr(0, length))) {
      ++undetected;
      ADD_FAILURE() << "truncated to " << length;
    }
  }
  // Stops after a byte once five cases have slipped through, so a broken checksum does not flood
  // the output with one failure per bit.
  for (std::size_t i = 0; i < sample.size() && undetected < 5; ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = sample;
      // Flips a single bit: bit 0 turns 'a' (0x61) into 0x60. The result may still be well-formed
      // JSON, and then the checksum has to catch it.
      damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
      if (!detected(damaged)) {
        ++undetected;
        ADD_FAILURE() << "bit " << bit << " of byte " << i << " ('" << sample[i] << "')";
      }
    }
  }
  // Through the store: the damage is an error to its reader, and nothing overwrites it.
  std::string damaged = sample;
  damaged[sample.size() / 2] ^= 1;
  WriteText(DefaultFile(), damaged);
  EXPECT_THROW(store_.Load("locale", 0), SaveStoreError);
  // Saving must refuse as well, since it would otherwise give the damaged data a fresh, matching
  // checksum.
  EXPECT_THROW(store_.Save("locale", 1), SaveStoreError);
  EXPECT_EQ(ReadText(DefaultFile()), damaged);
}

TEST_F(SaveStoreTest, AFileWithoutAChecksumStillLoads) {
  WriteText(DefaultFile(), R"({"level": {"type": "int", "value": 4}})");
  EXPECT_EQ(store_.Load("level", 0), 4);
  store_.Save("other", 1);  // written back with its checksum
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // text begins with the checksum member.
  EXPECT_EQ(ReadText(DefaultFile()).rfind(R"({"$checksum":")", 0), 0u);
  EXPECT_EQ(store_.Load("level", 0), 4);
  // A member that is no entry is a damaged checksum name, not data.
  WriteText(DefaultFile(), R"({"$checjsum": "00", "level": {"type": "int", "value": 4}})");
  EXPECT_THROW(store_.Load("level", 0), SaveStoreError);
  store_.DeleteFile();
  store_.SaveAll(SaveStore::Batch());
  EXPECT_FALSE(store_.FileExists()) << "an empty batch writes nothing";
}

TEST_F(SaveStoreTest, AFifoInPlaceOfTheFileIsAnErrorNotAHang) {
  ASSERT_EQ(::mkfifo(DefaultFile().c_str(), 0600), 0);
  // A FIFO is not counted as a file, yet loading does not treat it as absent: it throws instead of
  // giving the default.
  EXPECT_FALSE(store_.FileExists());
  EXPECT_THROW(store_.Load("k", 0), SaveStoreError);
  EXPECT_THROW(store_.Save("k", 1), SaveStoreError);
  EXPECT_THROW(store_.CreateBackup(kFile), SaveStoreError);
  std::filesystem::remove(DefaultFile());
  // Now the FIFO stands in for the backup copy. Restoring throws, where a missing copy would give
  // false.
  ASSERT_EQ(::mkfifo((folder_ / "SaveFile.es3.bac").c_str(), 0600), 0);
  EXPECT_THROW(store_.RestoreBackup(kFile), SaveStoreError);
}

TEST_F(SaveStoreTest, OpeningRemovesWhatInterruptedWritesLeftBehind) {
  store_.Save("k", 1);
  store_.CreateBackup(kFile);
  // One leftover of the save file and one of its backup, planted after the fixture's store was
  // opened, so the clean-up has to come from the store opened below.
  for (const char* name : {".SaveFile.es3.tmp.Ab12Cd", ".SaveFile.es3.bac.tmp.Xy34Zw"}) {
    WriteText(folder_ / name, "half a write");
  }
  // Belongs to a file name this store does not use, perhaps one that another store is writing, and
  // so it must stay.
  WriteText(folder_ / ".Other.es3.tmp.Ab12Cd", "not ours");
  SaveStore reopened(folder_.path());
  EXPECT_EQ(folder_.Names(),
            (std::set<std::string>{"SaveFile.es3", "SaveFile.es3.bac", ".Other.es3.tmp.Ab12Cd"}));
  EXPECT_EQ(reopened.Load("k", 0), 1);
}

TEST_F(SaveStoreTest, SavesAndRestoresKeepTheModeAndTheLink) {
  std::filesystem::create_directory(folder_ / "real");
  TempFolder other;
  SaveStore linked(other.path());
  store_.Save("k", 1);
  ::chmod(DefaultFile().c_str(), 0644);
  // The second store's default file is now a link to the first store's file. Both stores were
  // opened before the link existed.
  std::filesystem::create_symlink(DefaultFile(), other / "SaveFile.es3");
  linked.Save("k", 2);
  linked.CreateBackup(kFile);
  linked.Save("k", 3);
  // Renaming the copy over the link would replace the link itself and bring the copy's mode along.
  // The checks below require the link and the 0644 mode to be kept.
  EXPECT_TRUE(linked.RestoreBackup(kFile));
  struct stat status {};
  ::stat(DefaultFile().c_str(), &status);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
  EXPECT_TRUE(std::filesystem::is_symlink(other / "SaveFile.es3"));
  // Read through the first store: 2 was backed up, 3 was saved over it and the restore brought 2
  // back into the real file.
  EXPECT_EQ(store_.Load("k", 0), 2);
}

}  // namespace
}  // namespace engine
