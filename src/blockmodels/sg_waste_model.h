#pragma once
// "Add Pcode/SG/Dissol" of site profile 6: the waste model wastemod (the geological prototype filled
// below the topography inside the project perimeter, split into the four weathering zones with the
// waste density of Sg_qy's row "W"), added to a block model the user picks and coded with the grade
// cost code GC (1 waste above reef, 2 reef, 3 other) into a model the user names; a header in
// sg_log.txt. Registered as "CreateSgWasteModel".

void CreateSgWasteModel();
