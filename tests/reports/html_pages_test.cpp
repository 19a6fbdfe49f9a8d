// The web pages: escaping, the home page's round lists, and the validity of
// every page as checked by tidy where it is installed.
#include "report_checks.h"

#include "reports/html_frame.h"
#include "reports/index_page.h"
#include "reports/pairing_lists.h"
#include "reports/report_file.h"
#include "reports/result_lists.h"

#include <sstream>

namespace {

// Each of the five markup characters becomes its entity, while bytes above 127 pass through
// unchanged and an empty text stays empty.
TEST(HtmlEscape, ReplacesMarkupCharactersAndKeepsHighBytes) {
    EXPECT_EQ(HtmlEscape("A&B <C> \"D\" 'E'"), "A&amp;B &lt;C&gt; &quot;D&quot; &#39;E&#39;");
    EXPECT_EQ(HtmlEscape("M\xDCLLER \xBD"), "M\xDCLLER \xBD");
    EXPECT_EQ(HtmlEscape(""), "");
}

// Texts stored in the settings and the player table reach the pages only through escaping, so
// markup in them shows as text in the head, the title block and the pairing list.
TEST(HtmlFrame, StoredTextsCannotBreakThePage) {
    SetUpReportTournament("html_hostile");
    // The name opens with a closing title tag: unescaped, it would end the title early and open a
    // bold run.
    CopyField(Settings.Name, "</title><b>\"x\"");
    CopyField(Settings.Place, "<i>Bad & Co");
    CopyField(Players[1].title, "<b>");
    std::string out;
    AppendHtmlHead(out, FieldText(Settings.Name));
    AppendHtmlTitleBlock(out);
    EXPECT_NE(out.find("<title>&lt;/title&gt;&lt;b&gt;&quot;x&quot;</title>"), std::string::npos) << out;
    // The place comes escaped, its ampersand as an entity, before the dates the set-up stores.
    EXPECT_NE(out.find("<h2>&lt;i&gt;Bad &amp; Co - 01.05.26,03.05.26</h2>"), std::string::npos) << out;
    ASSERT_TRUE(WritePairingLists(2));
    // The title set above appears escaped in front of the player's name on the round 2 pairing
    // list.
    EXPECT_NE(ReadBytes(DataFile("pairs2.html")).find("&lt;b&gt; ROSSI  MARIO"), std::string::npos);
}

// Pairings are linked for each round up to the current one, but a result only once saved; until
// then that round stands as an item without a link.
TEST(HomePage, ListsEveryRoundAndLinksOnlySavedResults) {
    SetUpReportTournament("html_index_rounds");
    ASSERT_TRUE(WriteHtmlIndex());
    std::string page = ReadBytes(DataFile("index.html"));
    EXPECT_EQ(CountOf(page, "<li><a href=\"pairs"), 2);
    EXPECT_EQ(CountOf(page, "<li><a href=\"result1.html\"> Round </a> </li>"), 1);
    EXPECT_EQ(CountOf(page, "result2.html"), 0);
    EXPECT_EQ(CountOf(page, "<li> Round </li>"), 1);
    EXPECT_EQ(CountOf(page, "Made with tourman"), 1);

    IsPairingDone = 0; // round 2's results saved
    ASSERT_TRUE(WriteHtmlIndex());
    page = ReadBytes(DataFile("index.html"));
    // After the change the same round gains its result link and loses its bare item.
    EXPECT_EQ(CountOf(page, "<li><a href=\"result2.html\"> Round </a> </li>"), 1);
    EXPECT_EQ(CountOf(page, "<li> Round </li>"), 0);
}

// At round 0, with no pairing made, neither column holds a list, only one row of two blank cells
// with CR LF line ends.
TEST(HomePage, BeforeTheFirstPairingBothColumnsAreEmpty) {
    SetUpReportTournament("html_index_empty");
    SetCurrentRound(0);
    IsPairingDone = 0;
    ASSERT_TRUE(WriteHtmlIndex());
    const std::string page = ReadBytes(DataFile("index.html"));
    EXPECT_EQ(CountOf(page, "<li>"), 0);
    EXPECT_EQ(CountOf(page, "<ol>"), 0);
    EXPECT_NE(page.find("<tr>\r\n<td> </td>\r\n<td> </td>\r\n</tr>"), std::string::npos) << page;
}

// A data folder that does not exist makes the writer return false.
TEST(HomePage, ReportsAFolderThatCannotBeWritten) {
    SetUpReportTournament("html_index_fail");
    CopyField(Settings.DataFolder, std::string(TM_TEST_DATA_DIR) + "/no such folder/");
    EXPECT_FALSE(WriteHtmlIndex());
}

// The pages are checked with data and again in the empty state, with a player title holding a
// quote and an angle bracket.
TEST(HtmlValidity, EveryPagePassesTidy) {
    if (!ToolInstalled("tidy")) GTEST_SKIP() << "tidy is not installed (scripts/setup installs it)";
    SetUpReportTournament("html_tidy");
    CopyField(Players[2].title, "<\"");
    ASSERT_TRUE(WritePairingLists(2));
    ASSERT_TRUE(WriteResultLists(1));
    ASSERT_TRUE(WriteHtmlIndex());
    ExpectTidy("pairs2.html");
    ExpectTidy("result1.html");
    ExpectTidy("index.html");

    SetCurrentRound(0);
    IsPairingDone = 0;
    ASSERT_TRUE(WriteHtmlIndex());
    ExpectTidy("index.html");
    ASSERT_TRUE(WritePairingLists(3)); // a round without boards
    ExpectTidy("pairs3.html");
}

} // namespace
