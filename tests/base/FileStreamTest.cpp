#include "Exceptions.h"
#include "FileStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {
std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}
} // namespace

TEST(FileStream, PlainAndExactReads) {
    const std::string name = WriteTempFile("stream_test.bin", "0123456789");
    {
        TFileStream stream(name);
        EXPECT_EQ(stream.Size(), 10);
        char buf[16] = {};
        EXPECT_EQ(stream.Read(buf, 4), 4);
        EXPECT_EQ(std::string(buf, 4), "0123");
        EXPECT_EQ(stream.Position(), 4);
        stream.SetPosition(8);
        EXPECT_EQ(stream.Read(buf, 16), 2);
        EXPECT_EQ(stream.Position(), 10);
        EXPECT_EQ(stream.Read(buf, 4), 0);
        stream.SetPosition(100);
        EXPECT_EQ(stream.Read(buf, 4), 0);
        stream.SetPosition(6);
        stream.SetPosition(-1);
        EXPECT_EQ(stream.Position(), 6);
        try {
            stream.ReadBuffer(buf, 5);
            FAIL() << "short exact read did not raise";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
        stream.SetPosition(0);
        EXPECT_NO_THROW(stream.ReadBuffer(buf, 10));
        EXPECT_EQ(stream.BytesRead(), 4 + 2 + 4 + 10);
    }
    std::remove(name.c_str());
}

TEST(FileStream, OpenFailureNamesTheFile) {
    for (const std::string name : {"no_such_file.bin", "."}) {
        try {
            TFileStream stream(name);
            FAIL() << name << " opened";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file " + name);
        }
    }
}
