#pragma once
// "Dip Domain Perimeters": for each ticked reef, its solid and its start model coloured by DIP in the
// design window; the geologist draws the dip-domain perimeters (COLOUR the dip-domain number) and
// closes the message box, and every string the window then holds is saved as <reef>dipdom_per. A
// start model without DIP (dip not added yet) is not shown: the user is told to run "Add Dip/VT/CW"
// for that reef and the run goes on with the next. Registered as "CreateDipDomainPerimeters".
void CreateDipDomainPerimeters();
