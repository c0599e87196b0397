#pragma once
// Two things that cannot be written, told in one refusal with one ask of each person. A refusal for want
// of permission ends in what to ask of whom (atomic_file.h): "file B.dm cannot be written: made by ana, as
// its folder C:\x is; you may read them, not write them: ask ana to let the group write both (chmod g+w
// /srv/x /srv/x/B.dm)". When a second thing fails for the same person's want of the same bits (the
// journal of the command, made by that member too), telling its own ask would ask that person twice and
// name the folder's chmod twice. Told together, the second joins the first's ask:
//
//   file B.dm cannot be written, nor can the journal C:\x\dmjournal.txt: made by ana, as its folder
//   C:\x is; you may read them, not write them: ask ana to let the group write them (chmod g+w /srv/x
//   /srv/x/B.dm /srv/x/dmjournal.txt)
//
// and where its reason differs, it is told without an ask, the paths to change joined in the first's.
#include <string>

namespace base {

// `refusal`, with `other` ("the journal C:\x\dmjournal.txt") that cannot be written for `why` told
// beside it, each person asked once: "<refusal>; <other> cannot be written (<why>)" where the two ask
// nothing of one person.
std::string told_with(const std::string& refusal, const std::string& other, const std::string& why);

}  // namespace base
