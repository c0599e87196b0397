#pragma once
// The kriging-neighbourhood loop behind the origins form's Apply: for each ticked reef, each of its
// hard domains that the user agrees to analyse ("Analyse Doamin", only the answer "Y" counts) and
// each of the reef's dip domains, the neighbourhood-analysis form "kna" is shown modally with the
// reef, domain and dip domain in its header and g_kna_domain set to the domain digits followed by
// the dip-domain digits (domain 3, dip domain 12: 312). A reef without dip domains asks nothing and
// shows nothing.
//
// The loop stops early when the form asks it to (stop_krig_neighbourhood_loop()).
//
// Runs inside the caller's procedure: an error (a domain code that is not a number, a failed load of
// the form) goes to the caller's handler.
namespace forms {
class Form;
}

void run_krig_neighbourhood_loop(forms::Form& kna);

// Ends the loop after the form now shown: the form's "Exit" leaves the whole analysis, so no further
// dip domain, domain or reef is shown.
void stop_krig_neighbourhood_loop();
