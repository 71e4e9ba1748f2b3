/*
 * Checks that VerifyMAC refuses altered, shortened and lengthened MACs, and that it ends the
 * message whether it accepts or refuses. The MAC of an empty message is the probe: when Final
 * gives it again after a verification, no input was left over.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Support/Hex.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

TEST(VerifyMAC, AcceptsOnlyTheWholeMACAndEndsTheMessageEitherWay)
{
    for (const char* name : {"HMAC(SHA-256)", "HMAC(MD5)"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(name);
        mac->SetKey(ToBytes("key"));
        const ByteVector message = ToBytes("message");
        const ByteVector right = ToVector(mac->Process(message));
        const ByteVector empty = ToVector(mac->Final());

        ByteVector lastByteWrong = right;
        lastByteWrong.at(right.size() - 1) ^= 1;
        ByteVector firstByteWrong = right;
        firstByteWrong.at(0) ^= 0x80;
        const ByteVector oneShort(right.begin(), right.end() - 1);
        ByteVector oneLonger = right;
        oneLonger.push_back(0);

        // The wrong MACs have a flipped bit at either end, one byte too few, one too many, or no
        // bytes at all.
        for (const ByteVector& wrong : {lastByteWrong, firstByteWrong, oneShort, oneLonger, ByteVector()}) {
            mac->Update(message);
            EXPECT_FALSE(mac->VerifyMAC(wrong));
            // The refused message is gone: what follows is a new message.
            EXPECT_EQ(ToHex(mac->Final()), ToHex(empty));
        }
        mac->Update(message);
        EXPECT_TRUE(mac->VerifyMAC(right));
        EXPECT_EQ(ToHex(mac->Final()), ToHex(empty));
    }
}
