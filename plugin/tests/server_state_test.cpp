/*
 * Checks how the filter saves and loads its state as a block of bytes, through IPersistStream on a
 * plug-in copy with its own style folder. Tests patch a fixture of the default state at fixed
 * offsets, load it and compare what a following Save writes. That second Save is how they see
 * whether a refused Load left the state alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "class_ids.h"
#include "filter_state.h"
#include "hex_fixture.h"
#include "message_box_catcher.h"
#include "plugin_copy.h"
#include "style_file_writer.h"
#include "style_folder.h"
#include "test_stream.h"

namespace qv {
namespace {

using qvtest::TestStream;

class ServerState : public ::testing::Test {
 protected:
  void SetUp() override {
    // The style the edited state names: a Load reads it.
    qvtest::PutStyleFile(plugin.folder.path(), "Jazz", "Ballad", qvtest::BuildStyleFile({}));
    ASSERT_EQ(plugin.module.Create(CLSID_MidiFilter, IID_IPersistStream, reinterpret_cast<void**>(&persist)), S_OK);
  }
  void TearDown() override {
    // The object's code lives in the plug-in module, so it is released before the plugin member is
    // destroyed. The pointer is still null if SetUp failed to create it.
    if (persist) persist->Release();
  }
  std::vector<uint8_t> Saved() {
    TestStream stream;
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(persist->Save(&stream, TRUE), S_OK);
    return stream.bytes;
  }

  PluginCopy plugin;
  IPersistStream* persist = nullptr;
};

std::vector<uint8_t> FreshBytes() { return qvtest::ReadHexFixture(QV_FRESH_STATE_FIXTURE); }

std::vector<uint8_t> EditedBytes() {
  std::vector<uint8_t> bytes = FreshBytes();
  // Five bytes are the four letters and their terminator.
  std::memcpy(bytes.data(), "Jazz", 5);
  std::memcpy(bytes.data() + 260, "Ballad", 7);
  // Each amount pair takes four bytes, so pair 3 starts at 532. 150 fits into the low byte of the
  // little-endian amount.
  bytes[520 + 4 * 3] = 150;  // velocity amount
  bytes[588 + 4 * 5] = 0;    // wheel not muted
  bytes[620] = 3;            // regulator 0 X on row 3
  return bytes;
}

TEST_F(ServerState, AFreshFilterSavesTheDefaultState) {
  // Asked before Saved(), whose Save call passes TRUE to clear the dirty flag.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ULARGE_INTEGER size{};
  EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
  EXPECT_EQ(size.QuadPart, 636u);
  EXPECT_EQ(Saved(), FreshBytes());
}

TEST_F(ServerState, SaveLoadSaveGivesTheSameBytes) {
  TestStream stream(EditedBytes());
  EXPECT_EQ(persist->Load(&stream), S_OK);
  EXPECT_EQ(Saved(), EditedBytes());
  TestStream again(Saved());
  EXPECT_EQ(persist->Load(&again), S_OK);
  EXPECT_EQ(Saved(), EditedBytes());
}

TEST_F(ServerState, AShortOrFailingStreamChangesNothing) {
  std::vector<uint8_t> firstBlocks = EditedBytes();
  // 520 plus nine pairs of four bytes: the names and amounts arrive whole and the mutes are
  // missing. None of what was read may be kept.
  firstBlocks.resize(556);
  TestStream shortStream(firstBlocks);
  EXPECT_EQ(persist->Load(&shortStream), E_FAIL);
  EXPECT_EQ(Saved(), FreshBytes());

  TestStream failing(EditedBytes());
  failing.failReadCall = 2;
  EXPECT_EQ(persist->Load(&failing), E_FAIL);
  EXPECT_EQ(Saved(), FreshBytes());
}

TEST_F(ServerState, AStyleNameOutsideTheStyleFolderIsRefused) {
  std::vector<uint8_t> bytes = EditedBytes();
  std::memcpy(bytes.data() + 260, "..\\..\\x", 8);
  TestStream stream(bytes);
  EXPECT_EQ(persist->Load(&stream), E_FAIL);
  EXPECT_EQ(Saved(), FreshBytes());
}

TEST_F(ServerState, ALoadedStateWhoseStyleCannotBeReadIsTakenAndTheReaderSaysWhy) {
  qvtest::PutStyleFile(plugin.folder.path(), "Jazz", "Damaged", qvtest::WithWrongTag(qvtest::BuildStyleFile({})));
  struct Case {
    const char* style;
    const char* text;
  };
  for (const Case& c : {Case{"Missing", "Can't open file"}, Case{"Damaged", "Bad file format"}}) {
    SCOPED_TRACE(c.style);
    std::vector<uint8_t> bytes = EditedBytes();
    // Clears the whole name field, since the copy below brings no terminator and the saved bytes
    // are compared in full.
    std::memset(bytes.data() + 260, 0, 260);
    std::memcpy(bytes.data() + 260, c.style, std::strlen(c.style));
    TestStream stream(bytes);
    // Must exist before Load, which would otherwise stop at an open message box.
    qvtest::MessageBoxCatcher catcher;
    EXPECT_EQ(persist->Load(&stream), S_OK);
    ASSERT_EQ(catcher.boxes().size(), 1u);
    EXPECT_EQ(catcher.boxes()[0].text, c.text);
    EXPECT_EQ(catcher.boxes()[0].icon, UINT(MB_ICONERROR));
    EXPECT_EQ(Saved(), bytes);
  }
}

TEST_F(ServerState, AFailingWriteGivesTheSaveFailure) {
  TestStream full;
  full.failWriteCall = 1;
  full.writeFailure = STG_E_MEDIUMFULL;
  EXPECT_EQ(persist->Save(&full, TRUE), STG_E_MEDIUMFULL);
  TestStream broken;
  broken.failWriteCall = 6;
  EXPECT_EQ(persist->Save(&broken, TRUE), STG_E_CANTSAVE);
}

TEST_F(ServerState, ASystemMemoryStreamCarriesTheState) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  TestStream source(EditedBytes());
  ASSERT_EQ(persist->Load(&source), S_OK);
  ASSERT_EQ(persist->Save(stream, TRUE), S_OK);
  LARGE_INTEGER start{};
  // Save leaves the position behind the written bytes, so Load would find nothing without going
  // back.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  IPersistStream* other = nullptr;
  // A second filter, so the state can only have come through the stream.
  ASSERT_EQ(plugin.module.Create(CLSID_MidiFilter, IID_IPersistStream, reinterpret_cast<void**>(&other)), S_OK);
  EXPECT_EQ(other->Load(stream), S_OK);
  TestStream copy;
  EXPECT_EQ(other->Save(&copy, TRUE), S_OK);
  EXPECT_EQ(copy.bytes, EditedBytes());
  other->Release();
  stream->Release();
}

}  // namespace
}  // namespace qv
