#pragma once
#include <QString>
#include <array>

namespace envelopes {

// The user's own company on every envelope: seven texts in the shared settings store, shared
// by both programs and stored exactly as typed.
struct SenderInfo
{
    enum Value { Company, Address, Phone, Fax, PostCode, Homepage, Email };
    static constexpr int Count = 7;
    std::array<QString, Count> values;

    QString operator[](Value v) const { return values[size_t(v)]; }
    static QString storeName(Value v); // "Company" ... "E-mail"

    // Missing values read as empty.
    static SenderInfo read();
    // Writes in the order of the values; throws sys::SettingsError.
    void write() const;
};

} // namespace envelopes
