/*
 * Checks the percent-escaping of HttpForm against libcurl's own, then the encoding of whole forms.
 */
#include "engine/net/HttpForm.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HttpFormTest, EscapesExactlyAsCurlDoes) {
    std::string everyByte;
    // Byte 0 is left out here and has its own check below.
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    for (const std::string& text :
         {everyByte, std::string("张三 & co"), std::string("AbC+/12=="), std::string()}) {
        // Given length 0, curl measures the text with strlen, which is still 0 for the empty
        // string.
        char* expected = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(HttpForm::Escape(text), expected);
        curl_free(expected);
    }
    curl_easy_cleanup(curl);
    // The explicit length keeps the text from ending at the zero byte.
    EXPECT_EQ(HttpForm::Escape(std::string("a\0b", 3)), "a%00b");
}

TEST(HttpFormTest, EncodesFieldsInTheOrderGivenWithRepeatsAndEmptyValues) {
    HttpForm form{{"t", "1700000000"}, {"package_name", "com.tesselle.game"}};
    form.Add("empty", "").Add("t", "again").Add("名", "值 ?");
    EXPECT_EQ(form.Encode(),
              "t=1700000000&package_name=com.tesselle.game&empty=&t=again&%E5%90%8D=%E5%80%BC%20%3F");
    EXPECT_EQ(HttpForm().Encode(), "");
}

} // namespace
} // namespace Engine
