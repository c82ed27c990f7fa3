/*
 * A thin wrapper around std::string that converts implicitly from and to C strings and treats a
 * null pointer as empty text.
 */
#pragma once
// CString: a byte string with printf-style formatting.

#include <cstdarg>
#include <string>

#include "afxdefs.h"

class CString {
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    CString(const std::string& s) : m_str(s) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // The pointer is valid only until the string changes or is destroyed. Variadic calls such as
    // Format need an explicit cast, since no conversion happens there.
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    void Format(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void FormatV(const char* fmt, va_list args);

    CString& operator+=(const CString& o) { m_str += o.m_str; return *this; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    // A null b equals an empty string.
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }

private:
    std::string m_str;
};
