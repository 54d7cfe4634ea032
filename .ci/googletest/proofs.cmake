# GoogleTest fetched from its sources, with none installed and no network.
set(fetch ${PROJECT_SOURCE_DIR}/googletest/proofs.sh)
ci_proof(googletest.debian-sources
         FIXTURES_SETUP googletest-sources COMMAND bash ${fetch} sources)
foreach(step offline source-dir download)
  ci_proof(googletest.${step} PROCESSORS 2
           FIXTURES_REQUIRED googletest-sources ENVIRONMENT ${ccache}
           NEEDS g++ make ccache cog comma-locale
           COMMAND bash ${fetch} ${step})
endforeach()
