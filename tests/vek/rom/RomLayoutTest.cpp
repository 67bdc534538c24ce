// One image whose bytes are written out by hand from the file layout, so that a mistake made alike in
// the reader and in the encoders cannot pass unseen.
#include <gtest/gtest.h>

#include "support/RomBuilder.hpp"
#include "vek/Palette.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

using vek::Bytes;

namespace {

// The tileset "font:ru" serves both the tile map of its own name and the font "ru".
// clang-format off
const Bytes kImage = {
    0x4D, 0x4F, 0x52, 0x56,                                 // magic
    0x02, 0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB,               // 2 colours: 0x123456, 0xABCDEF, blue first
    // tileset "font:ru": size 2, height 2, 2 tiles
    0x01, 0x07, 'f', 'o', 'n', 't', ':', 'r', 'u', 0x0E, 0x00, 0x00, 0x00,
    0x02, 0x02, 0x02, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8,
    // font "ru": "да"
    0x04, 0x02, 'r', 'u', 0x04, 0x00, 0x00, 0x00, 0xD0, 0xB4, 0xD0, 0xB0,
    // tile map "font:ru": 2 x 1; cells 258 (flipX, rot90cw) and 1 (flipY byte 2: not set)
    0x02, 0x07, 'f', 'o', 'n', 't', ':', 'r', 'u', 0x12, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x02, 0x00,
    // sprite "рыцарь": 2 x 1, frames of 300 and 100 ms, animations "бег" (0-1 ping-pong) and "idle"
    // (1-0x010203, direction -1)
    0x03, 0x0C, 0xD1, 0x80, 0xD1, 0x8B, 0xD1, 0x86, 0xD0, 0xB0, 0xD1, 0x80, 0xD1, 0x8C, 0x30, 0x00, 0x00, 0x00,
    0x02, 0x01, 0x02, 0x00, 0x00, 0x00,                     // width, height, frame count
    0x2C, 0x01, 0x00, 0x00, 1, 2,                           // 300 ms
    0x64, 0x00, 0x00, 0x00, 3, 0,                           // 100 ms
    0x02, 0x00,                                             // animation count
    0x06, 0x00, 0xD0, 0xB1, 0xD0, 0xB5, 0xD0, 0xB3, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02,
    0x04, 0x00, 'i', 'd', 'l', 'e', 0x01, 0x00, 0x00, 0x03, 0x02, 0x01, 0xFF,
    // data "quotes.txt": "да\n"
    0x05, 0x0A, 'q', 'u', 'o', 't', 'e', 's', '.', 't', 'x', 't', 0x05, 0x00, 0x00, 0x00, 0xD0, 0xB4, 0xD0, 0xB0, 0x0A,
    // sound "shot": stereo, 96000 Hz, 16 bits, 8 bytes: frames (32767, -32768) and (1, -2)
    0x06, 0x04, 's', 'h', 'o', 't', 0x10, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x77, 0x01, 0x10, 0x08, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0xFE, 0xFF,
};
// clang-format on

TEST(RomLayout, HandWrittenImageReadsAsItsTablesSay) {
    const auto rom = vek::rom::Rom::fromBytes(kImage);

    ASSERT_EQ(rom->palette->size(), 2);
    EXPECT_EQ(rom->palette->get(0)->r(), 0x12);
    EXPECT_EQ(rom->palette->get(0)->g(), 0x34);
    EXPECT_EQ(rom->palette->get(0)->b(), 0x56);
    EXPECT_EQ(rom->palette->get(1)->r(), 0xAB);
    EXPECT_EQ(rom->palette->get(1)->b(), 0xEF);

    const auto tileset = rom->tilesets.get("font:ru");
    ASSERT_TRUE(tileset);
    EXPECT_EQ(rom->tilesets.size(), 1u);
    EXPECT_EQ(tileset->tileSize, 2);
    ASSERT_EQ(tileset->numTiles(), 2);
    EXPECT_EQ(tileset->get(0)->indecies, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(tileset->get(1)->indecies, (Bytes{5, 6, 7, 8}));

    const auto font = rom->fonts.get("ru");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->characters, u"да");
    EXPECT_EQ(font->tileset, tileset);

    const auto map = rom->tilemaps.get("font:ru");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->tileset, tileset);
    EXPECT_EQ(map->hTiles, 2);
    EXPECT_EQ(map->vTiles, 1);
    const auto a = map->get(0, 0), b = map->get(1, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->index, 258);
    EXPECT_TRUE(a->flipX);
    EXPECT_FALSE(a->flipY);
    EXPECT_TRUE(a->rot90cw);
    EXPECT_EQ(b->index, 1);
    EXPECT_FALSE(b->flipX);
    EXPECT_FALSE(b->flipY);
    EXPECT_FALSE(b->rot90cw);

    const auto knight = rom->sprites.get("рыцарь");
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->name, "рыцарь");
    EXPECT_EQ(knight->width, 2);
    EXPECT_EQ(knight->height, 1);
    ASSERT_EQ(knight->frames.size(), 2u);
    EXPECT_EQ(knight->frames[0].duration, 300);
    EXPECT_EQ(knight->frames[0].data, (Bytes{1, 2}));
    EXPECT_EQ(knight->frames[1].duration, 100);
    EXPECT_EQ(knight->frames[1].data, (Bytes{3, 0}));
    ASSERT_EQ(knight->animations.size(), 2u);
    ASSERT_TRUE(knight->animations.count("бег") && knight->animations.count("idle"));
    const auto& run = *knight->animations.at("бег");
    EXPECT_EQ(run.name, "бег");
    EXPECT_EQ(run.from, 0);
    EXPECT_EQ(run.to, 1);
    EXPECT_EQ(run.direction, 2);
    const auto& idle = *knight->animations.at("idle");
    EXPECT_EQ(idle.from, 1);
    EXPECT_EQ(idle.to, 0x010203);
    EXPECT_EQ(idle.direction, -1);

    ASSERT_TRUE(rom->data.find("quotes.txt"));
    EXPECT_EQ(*rom->data.find("quotes.txt"), (Bytes{0xD0, 0xB4, 0xD0, 0xB0, 0x0A}));

    const auto shot = rom->audio.get("shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->channels, 2);
    EXPECT_EQ(shot->rate, 96000);
    EXPECT_EQ(shot->bps, 16);
    EXPECT_EQ(shot->length, 2);
    EXPECT_EQ(shot->getSampleInt(0, 0), 32767);
    EXPECT_EQ(shot->getSampleInt(1, 0), -32768);
    EXPECT_EQ(shot->getSampleInt(0, 1), 1);
    EXPECT_EQ(shot->getSampleInt(1, 1), -2);
}

TEST(RomLayout, EncodersWriteTheHandWrittenBytes) {
    const Bytes written =
        support::RomBuilder()
            .palette({0x123456, 0xABCDEF})
            .font("ru", "да", 2, {{1, 2, 3, 4}, {5, 6, 7, 8}})
            .tilemap("font:ru", 2, 1, {{258, 1, 0, 1}, {1, 0, 2, 0}})
            .sprite("рыцарь", 2, 1, {{300, {1, 2}}, {100, {3, 0}}}, {{"бег", 0, 1, 2}, {"idle", 1, 0x010203, -1}})
            .data("quotes.txt", "да\n")
            .sound("shot", 2, 96000, 16, {0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0xFE, 0xFF})
            .bytes();
    EXPECT_EQ(written, kImage);
}

}  // namespace
