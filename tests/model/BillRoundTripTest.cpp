// Bills made at random, saved and opened again, come back with the same text.
#include <gtest/gtest.h>

#include <fstream>

#include "model/entities/clsPROBill.h"
#include "services/Windows1252.h"
#include "support/FakeServices.h"
#include "support/RandomBill.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

TEST(BillRoundTrip, RandomBillsComeBackWithTheSameText) {
  testing::TempFolder folder(testing::TempFolder::MemoryBacked());
  const std::string path = folder.Path() + "/bill.re1";
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    testing::FakeContext fake;
    auto bill = testing::RandomBill(seed).Make(static_cast<int>(seed % 41));
    ASSERT_TRUE(bill->SaveXML(path)) << "seed " << seed;
    const std::string saved = bill->XMLOutput();
    ASSERT_EQ(FileBytes(path), Windows1252::FromUtf8(saved)) << "seed " << seed;

    auto reopened = std::make_shared<clsPROBill>();
    ASSERT_TRUE(reopened->LoadXML(path)) << "seed " << seed;
    // Opening adds its own entry to the activity log; without it the bill
    // is the text that was saved.
    const long entries = static_cast<long>(reopened->ActivityLogItemsCollection().size());
    ASSERT_GT(entries, 0);
    EXPECT_EQ(reopened->ActivityLogItem(entries)->Text(), "Opened");
    reopened->DeleteActivityLogItem(entries);
    ASSERT_EQ(reopened->XMLOutput(), saved) << "seed " << seed;
    EXPECT_TRUE(fake.messages.shown.empty()) << "seed " << seed << ": " << fake.messages.shown[0].text;
  }
}

}  // namespace
}  // namespace qv
