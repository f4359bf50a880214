#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace JsonRecordTestTypes {

struct Inner {
    int sp_cd_duration = 600;
    int sp_full_count = 5;
};
TESSELLE_JSON_RECORD(Inner, sp_cd_duration, sp_full_count)

struct Item {
    int id = 0;
    float amount = 0;
    std::string text;
};
TESSELLE_JSON_RECORD(Item, id, amount, text)

// Fields deliberately out of alphabetical order: the writer must keep this order.
struct Outer {
    std::string zeta = "z";
    int alpha = 7;
    float cash = 0;
    bool flag = false;
    long long stamp = 0;
    Inner config;
    std::vector<Item> items;
    std::vector<float> amounts;
};
TESSELLE_JSON_RECORD(Outer, zeta, alpha, cash, flag, stamp, config, items, amounts)

struct Nothing {};
TESSELLE_JSON_EMPTY_RECORD(Nothing)

} // namespace JsonRecordTestTypes

namespace Engine::Json {
namespace {

using namespace JsonRecordTestTypes;
using nlohmann::json;
using nlohmann::ordered_json;

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderWithShortFloats) {
    Outer record;
    record.cash = 0.05f;
    record.flag = true;
    record.stamp = 1700000000123LL;
    record.items = {{1, 0.3f, "0.3元"}, {2, 100.0f, "100元"}};
    record.amounts = {6.6f, 1e-7f};
    EXPECT_EQ(ToOrderedJson(record).dump(),
              R"({"zeta":"z","alpha":7,"cash":0.05,"flag":true,"stamp":1700000000123,)"
              R"("config":{"sp_cd_duration":600,"sp_full_count":5},)"
              R"("items":[{"id":1,"amount":0.3,"text":"0.3元"},{"id":2,"amount":100.0,"text":"100元"}],)"
              R"("amounts":[6.6,1e-07]})");
    // The sorted document type works too (and sorts, as it always does).
    const json sorted = record;
    EXPECT_EQ(sorted.begin().key(), "alpha");
}

TEST(JsonRecordTest, ShortestFloatTextReadsBackToTheSameFloat) {
    const float cases[] = {0.05f,
                           6.6f,
                           100.0f,
                           0.1f,
                           1.5f,
                           19.99f,
                           123456.78f,
                           3.4028235e38f,
                           1e-7f,
                           -0.0f,
                           std::numeric_limits<float>::denorm_min()};
    for (float value : cases) {
        const std::string text = ordered_json(ShortestFloat(value)).dump();
        EXPECT_EQ(ordered_json::parse(text).get<float>(), value) << text;
        EXPECT_LE(text.size(), 16u) << text; // a widened float would print 17 digits
    }
    EXPECT_EQ(ordered_json(ShortestFloat(0.05f)).dump(), "0.05");
    EXPECT_EQ(ordered_json(ShortestFloat(100.0f)).dump(), "100.0");
    EXPECT_TRUE(std::isnan(ShortestFloat(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(ordered_json(ShortestFloat(std::numeric_limits<float>::infinity())).dump(), "null");
}

TEST(JsonRecordTest, MissingKeysAndNullsKeepDefaults) {
    const auto parsed = ordered_json::parse(R"({"alpha":null,"cash":2.5,"config":{"sp_full_count":9},
        "items":[{"id":4},null],"unknown":[1,2,3]})");
    const Outer record = FromJson<Outer>(parsed);
    EXPECT_EQ(record.zeta, "z");
    EXPECT_EQ(record.alpha, 7); // null keeps the default
    EXPECT_EQ(record.cash, 2.5f);
    EXPECT_EQ(record.config.sp_cd_duration, 600); // nested missing key keeps the nested default
    EXPECT_EQ(record.config.sp_full_count, 9);
    ASSERT_EQ(record.items.size(), 2u);
    EXPECT_EQ(record.items[0].id, 4);
    EXPECT_EQ(record.items[0].text, "");
    EXPECT_EQ(record.items[1].id, 0); // a null element is a default element
    EXPECT_TRUE(record.amounts.empty());

    // Reading into an existing record keeps its values where the document is silent.
    Outer existing;
    existing.alpha = 42;
    json::parse(R"({"zeta":"new"})").get_to(existing);
    EXPECT_EQ(existing.alpha, 42);
    EXPECT_EQ(existing.zeta, "new");
}

TEST(JsonRecordTest, RoundTripsThroughText) {
    Outer record;
    record.zeta = "你好";
    record.cash = 6.6f;
    record.stamp = -5;
    record.config = {30, 2};
    record.items = {{3, 150.0f, "150元"}};
    record.amounts = {0.3f};
    const Outer back = FromJson<Outer>(ordered_json::parse(ToOrderedJson(record).dump()));
    EXPECT_EQ(ToOrderedJson(back), ToOrderedJson(record));
    EXPECT_EQ(back.cash, 6.6f);
    EXPECT_EQ(back.items[0].amount, 150.0f);
}

TEST(JsonRecordTest, RejectsWrongTypesInsteadOfGuessing) {
    const char* cases[] = {
        R"({"alpha":"7"})",          // string for an int
        R"({"alpha":1.9})",          // plain nlohmann would truncate to 1
        R"({"alpha":4294967296})",   // does not fit an int
        R"({"alpha":-2147483649})",  // nor below
        R"({"cash":"0.5"})",         // string for a float
        R"({"flag":1})",             // number for a bool
        R"({"config":[1,2]})",       // array for a record
        R"({"items":{"id":1}})",     // object for a list
        R"({"items":[{"id":2.5}]})", // checked inside lists as well
        R"([1,2])",                  // not an object at all
    };
    for (const char* text : cases) {
        EXPECT_THROW(FromJson<Outer>(ordered_json::parse(text)), nlohmann::json::type_error) << text;
    }
    // Whole numbers written as doubles are fine, and so are the extremes of the field.
    EXPECT_EQ(FromJson<Outer>(json::parse(R"({"alpha":3.0})")).alpha, 3);
    EXPECT_EQ(FromJson<Outer>(json::parse(R"({"alpha":-2147483648})")).alpha,
              std::numeric_limits<int>::min());
}

TEST(JsonRecordTest, EmptyRecordWritesEmptyObject) {
    EXPECT_EQ(ToOrderedJson(Nothing{}).dump(), "{}");
    EXPECT_NO_THROW(FromJson<Nothing>(ordered_json::parse(R"({"anything":1})")));
    EXPECT_THROW(FromJson<Nothing>(ordered_json::parse("3")), nlohmann::json::type_error);
}

} // namespace
} // namespace Engine::Json
