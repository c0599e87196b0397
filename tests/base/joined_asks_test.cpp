// Two things that cannot be written told in one refusal: each person is asked once, each path to change
// named once, and a reason the two share told once.
#include "base/joined_asks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JoinedAsks, EachPersonIsAskedOnceAndEachPathNamedOnce) {
  struct Case {
    const char* what;
    std::string refusal;
    std::string why;  // why the journal C:\x\dmjournal.txt cannot be written
    std::string told;
  };
  const std::string journal = "the journal C:\\x\\dmjournal.txt";
  const std::string both_made = "made by ana, as its folder C:\\x is; you may read them, not write them";
  const std::string closed = "its folder C:\\x is ana's, and you may not write in it";
  const Case cases[] = {
      {"a file and the journal of one member, in that member's folder the group may not write (umask 022)",
       "file B.dm cannot be written: " + both_made +
           ": ask ana to let the group write both (chmod g+w /srv/x /srv/x/B.dm)",
       both_made + ": ask ana to let the group write both (chmod g+w /srv/x /srv/x/dmjournal.txt)",
       "file B.dm cannot be written, nor can " + journal + ": " + both_made +
           ": ask ana to let the group write them (chmod g+w /srv/x /srv/x/B.dm /srv/x/dmjournal.txt)"},
      {"a new file in that folder, the member's journal beside it",
       "file B.dm cannot be written: " + closed + ": ask ana to let the group write in it (chmod g+w /srv/x)",
       both_made + ": ask ana to let the group write both (chmod g+w /srv/x /srv/x/dmjournal.txt)",
       "file B.dm cannot be written: " + closed +
           ": ask ana to let the group write them (chmod g+w /srv/x /srv/x/dmjournal.txt); " + journal +
           " cannot be written (" + both_made + ")"},
      {"the folder alone, for both",
       "file B.dm cannot be written: " + closed + ": ask ana to let the group write in it (chmod g+w /srv/x)",
       closed + ": ask ana to let the group write in it (chmod g+w /srv/x)",
       "file B.dm cannot be written, nor can " + journal + ": " + closed +
           ": ask ana to let the group write in it (chmod g+w /srv/x)"},
      {"two files of one member in a folder the group writes, named in it",
       "file B.dm cannot be written: made by ana; you may read it, not write it: ask ana to let the group "
       "write it (chmod g+w B.dm)",
       "made by ana; you may read it, not write it: ask ana to let the group write it (chmod g+w "
       "dmjournal.txt)",
       "file B.dm cannot be written, nor can " + journal +
           ": made by ana; you may read it, not write it: ask ana to let the group write them (chmod g+w "
           "B.dm "
           "dmjournal.txt)"},
      {"a reason that asks nothing, shared",
       "file B.dm cannot be written: the disk is full (No space left on device)",
       "the disk is full (No space left on device)",
       "file B.dm cannot be written, nor can " + journal + ": the disk is full (No space left on device)"},
      {"two members",
       "file B.dm cannot be written: made by ana; you may read it, not write it: ask ana to let "
       "the group write it (chmod g+w B.dm)",
       "made by ben; you may read it, not write it: ask ben to let the group write it (chmod g+w "
       "dmjournal.txt)",
       "file B.dm cannot be written: made by ana; you may read it, not write it: ask ana to let the group "
       "write "
       "it (chmod g+w B.dm); " +
           journal +
           " cannot be written (made by ben; you may read it, not write it: ask ben to let the group write "
           "it "
           "(chmod g+w dmjournal.txt))"},
      {"one member asked for other bits",
       "file B.dm cannot be written: made by ana; you may read it, not write "
       "it: ask ana to let the group write it (chmod g+w B.dm)",
       "made by ana; you may neither read nor write it: ask ana to let the group read and write it (chmod "
       "g+rw "
       "dmjournal.txt)",
       "file B.dm cannot be written: made by ana; you may read it, not write it: ask ana to let the group "
       "write "
       "it (chmod g+w B.dm); " +
           journal +
           " cannot be written (made by ana; you may neither read nor write it: ask ana to let the group "
           "read "
           "and write it (chmod g+rw dmjournal.txt))"},
      {"paths named from the root and from the folder, not mixed",
       "file B.dm cannot be written: made by ana; you may read it, not write it: ask ana to let the group "
       "write it (chmod g+w B.dm)",
       both_made + ": ask ana to let the group write both (chmod g+w /srv/x /srv/x/dmjournal.txt)",
       "file B.dm cannot be written: made by ana; you may read it, not write it: ask ana to let the group "
       "write it (chmod g+w B.dm); " +
           journal + " cannot be written (" + both_made +
           ": ask ana to let the group write both (chmod g+w /srv/x /srv/x/dmjournal.txt))"},
      {"another refusal than a write's, for the reason the journal shares",
       "file res cannot be deleted: the project c:\\proj is open in another program: GEO on ws-07",
       "the project c:\\proj is open in another program: GEO on ws-07",
       "file res cannot be deleted, nor can " + journal +
           " be written: the project c:\\proj is open in another program: GEO on ws-07"},
      {"nothing alike", "file B.dm cannot be written: it is read-only", "it is a link",
       "file B.dm cannot be written: it is read-only; " + journal + " cannot be written (it is a link)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(base::told_with(c.refusal, journal, c.why), c.told);
  }
}

}  // namespace
