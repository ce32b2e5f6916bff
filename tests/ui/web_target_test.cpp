#include <gtest/gtest.h>

#include "ui/WebTarget.h"

namespace zelt {
namespace {

TEST(WebTarget, OnlyWebAndMailAddressesPass) {
  const struct {
    const char* target;
    const char* opened;  // nullptr: refused
  } cases[] = {
      {"http://example.com/a?b=1", "http://example.com/a?b=1"},
      {"  HTTPS://Example.com  ", "HTTPS://Example.com"},
      {"ftp://ftp.example.org/pub", "ftp://ftp.example.org/pub"},
      {"www.example.com/x", "http://www.example.com/x"},
      {"WWW.example.com", "http://WWW.example.com"},
      {"mailto:a@b.c?subject=Hello world", "mailto:a@b.c?subject=Hello%20world"},
      {"mailto:a\"b@c\r\n", "mailto:a%22b@c"},
      {"mailto:", nullptr},
      {"cmd.exe", nullptr},
      {"C:\\Windows\\system32\\cmd.exe", nullptr},
      {"\\\\server\\share\\run.bat", nullptr},
      {"file:///c:/windows/system32/cmd.exe", nullptr},
      {"javascript:alert(1)", nullptr},
      {"http://", nullptr},
      {"http:///etc/passwd", nullptr},
      {"http://host/a b", nullptr},
      {"http://host/\"onload", nullptr},
      {"http://host\\..\\x", nullptr},
      {"www.", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto opened = WebTarget(c.target);
    if (c.opened) {
      ASSERT_TRUE(opened) << c.target;
      EXPECT_EQ(*opened, c.opened);
    } else {
      EXPECT_FALSE(opened) << c.target << " -> " << *opened;
    }
  }
}

TEST(WebTarget, MailLinkEncodesAddressAndSubject) {
  EXPECT_EQ(MailToTarget("a.b@c.d", "Re: x&y=1", "Zelt"), "mailto:a.b@c.d?subject=Re%3A%20x%26y%3D1");
  // An empty subject falls back to the third argument, and '?' in the address becomes %3F.
  EXPECT_EQ(MailToTarget("a?b@c", "", "Zelt Unit"), "mailto:a%3Fb@c?subject=Zelt%20Unit");
  // Non-ASCII subject text is encoded byte by byte as UTF-8.
  EXPECT_EQ(MailToTarget("x@y", "Привет", ""), "mailto:x@y?subject=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82");
}

}  // namespace
}  // namespace zelt
