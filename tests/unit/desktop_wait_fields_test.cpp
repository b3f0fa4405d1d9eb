// What a user is told about a desktop wait line whose fields are wrong.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;

TEST(DesktopWaitFields, AWrongFieldFailsTheLineAtOnceAndSaysWhich) {
  struct Case {
    std::string line;
    std::string reason;
  };
  const Case cases[] = {
      {"WaitWin 1000,", "項目が足りません（WaitWin 待ち時間,クラス名,タイトル）"},
      {"WaitWin 1000,   ", "項目が足りません（WaitWin 待ち時間,クラス名,タイトル）"},
      {"WaitWin soon,Notepad", "数値ではありません: 「soon」"},
      {"WaitWin ,Notepad", "数値がありません"},
      {"WaitWin -1,Notepad", "待ち時間が正しくありません: 「-1」（0 以上のミリ秒、0 は止めるまで待ちます）"},
      {"WaitWin 3000000000,Notepad", "数値が範囲を超えています: 「3000000000」"},
      {"WaitCtl 5,", "項目が足りません（WaitCtl 待ち時間,コントロールのパス）"},
      {"WaitPix 0,1,2,FFFFFF", "項目が足りません（WaitPix 待ち時間,x,y,RRGGBB,許容差）"},
      {"WaitPix 0,1,2,FFFFFF,0,9", "項目が多すぎます（WaitPix 待ち時間,x,y,RRGGBB,許容差）"},
      {"WaitPix 0,x,2,FFFFFF,0", "数値ではありません: 「x」"},
      {"WaitPix 0,1,2,FFFFF,0", "色が正しくありません: 「FFFFF」（RRGGBB の 16 進数 6 桁）"},
      {"WaitPix 0,1,2,#FFFFF,0", "色が正しくありません: 「#FFFFF」（RRGGBB の 16 進数 6 桁）"},
      {"WaitPix 0,1,2,FFFFFG,0", "色が正しくありません: 「FFFFFG」（RRGGBB の 16 進数 6 桁）"},
      {"WaitPix 0,1,2,0FFFFFF,0", "色が正しくありません: 「0FFFFFF」（RRGGBB の 16 進数 6 桁）"},
      {"WaitPix 0,1,2,FFFFFF,256", "許容差が正しくありません: 「256」（0 から 255）"},
      {"WaitPix 0,1,2,FFFFFF,-1", "許容差が正しくありません: 「-1」（0 から 255）"},
      {"WaitImg 0,16", "項目が足りません（WaitImg 待ち時間,許容差,画像ファイル）"},
      {"WaitImg 0,16,", "項目が足りません（WaitImg 待ち時間,許容差,画像ファイル）"},
      {"WaitImg 0,300,a.png", "許容差が正しくありません: 「300」（0 から 255）"},
      {"FindImg a.png,b.png", "数値ではありません: 「a.png」"},
      {"FindImg 16, ", "項目が足りません（FindImg 許容差,画像ファイル）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptHarness h;
    h.windows.Add({.className = "Notepad", .text = "x"});
    ASSERT_TRUE(h.FailsAsLine(c.line));
    ASSERT_TRUE(h.player.Failure.has_value());
    EXPECT_EQ(h.player.Failure->reason, c.reason);
    EXPECT_LE(h.desktop.NowMilliseconds(), 2u);
  }
}

TEST(DesktopWaitFields, FieldsMayHaveBlanksAroundThem) {
  ScriptHarness h;
  h.desktop.virtualScreen = {0, 0, 40, 30};
  h.desktop.screen.SetPixel(3, 4, 0xABCDEF);
  h.Play("WaitPix  100 , 3 , 4 , abcdef , 0 ");
  EXPECT_FALSE(h.player.Failure.has_value());
}

}  // namespace
}  // namespace tapwright
