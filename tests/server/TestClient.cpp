/*
 * Turns a list of fields into a signed, form-encoded request, posts it and decodes the answer into
 * JSON. Post chains the steps SignedForm, Encode and PostBody; tests that need a repeated or
 * prepared body call them separately. Digests and answer decoding come from the protocol code,
 * while the order of the fields and their encoding are done here.
 */
#include "tests/server/TestClient.h"

#include "protocol/AnswerCodec.h"
#include "protocol/RequestSignature.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tesselle::GameServer::Testing {

TestClient::TestClient(int port, std::string secret, std::function<std::int64_t()> clock)
    : secret(std::move(secret)), m_Http("127.0.0.1", port), m_Clock(std::move(clock)) {
    m_Http.set_connection_timeout(5);
    m_Http.set_read_timeout(10);
}

Fields TestClient::SignedForm(const Fields& record, const std::string& token) const {
    Fields form = record;
    // The time comes from the clock given to the constructor, so a test that moves its clock moves
    // the signature's time too.
    form.emplace_back("t", std::to_string(m_Clock()));
    form.emplace_back("package_name", packageName);
    if (!token.empty()) {
        form.emplace_back("token", token);
    }
    form.emplace_back("version_code", "1");
    // The digest is computed before it is appended, so it covers every field except itself.
    form.emplace_back("digest", Digest(form, secret));
    return form;
}

std::string TestClient::Digest(const Fields& form, const std::string& secret) {
    return Protocol::RequestSignature::Digest(Protocol::RequestSignature::Fields(form.begin(), form.end()),
                                              secret);
}

std::string TestClient::Encode(const Fields& form) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) {
            body += '&';
        }
        for (const std::string* part : {&name, &value}) {
            // Unsigned, since a negative char would be invalid for isalnum and would give a wrong
            // index into the hex digits.
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                    body += static_cast<char>(c);
                } else {
                    body += '%';
                    body += hex[c >> 4];
                    body += hex[c & 15];
                }
            }
            // Compares addresses, not text, so a field whose value equals its name still gets just
            // one equals sign.
            if (part == &name) {
                body += '=';
            }
        }
    }
    return body;
}

nlohmann::ordered_json TestClient::Decode(const std::string& body) {
    // value(): an answer that does not decode fails the test that reads it.
    return nlohmann::ordered_json::parse(Protocol::AnswerCodec::Decode(body).value());
}

nlohmann::ordered_json TestClient::PostBody(const std::string& path, const std::string& body) {
    const httplib::Result result = m_Http.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!result) {
        // Records a failure without ending the test; the caller gets a null JSON value.
        ADD_FAILURE() << path << ": transport error " << httplib::to_string(result.error());
        return nullptr;
    }
    if (result->status != 200) {
        ADD_FAILURE() << path << ": HTTP " << result->status;
        return nullptr;
    }
    return Decode(result->body);
}

nlohmann::ordered_json TestClient::Post(const std::string& path, const Fields& record,
                                        const std::string& token) {
    return PostBody(path, Encode(SignedForm(record, token)));
}

} // namespace Tesselle::GameServer::Testing
