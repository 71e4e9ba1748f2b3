#pragma once

#include <gmock/gmock.h>

/// Expects a statement to throw an exception of a class, whose text is (or matches) the last argument.
#define EXPECT_THROW_TEXT(statement, Exception, text)                                                                  \
    EXPECT_THAT([&] { static_cast<void>(statement); },                                                                 \
                testing::ThrowsMessage<Exception>(testing::Matcher<std::string>(text)))
